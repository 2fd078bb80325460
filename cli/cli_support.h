#pragma once
// What every command of caryo-cli shares: the reading of its command line, help requests, usage and error
// reports, and the exit statuses.
#include "cli/commands.h"
#include "files/tables/table_formats.h"
#include "files/tables/text_source.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QTemporaryFile;

namespace caryo::cli {

// Exit statuses: the work failed (a file, a document), or the command line itself is wrong.
inline constexpr int StatutErreur = 1;
inline constexpr int StatutUsage = 2;

// True when the arguments ask for help (-h or --help anywhere).
bool DemandeAide(const Arguments &Args);
// The usage texts are marked with QT_TRANSLATE_NOOP("caryo-cli", …) and translated when printed.
// Prints the usage text on standard output (help asked) and returns 0.
int Aide(const char *Usage);
// Prints "caryo-cli: message" and the usage on standard error and returns StatutUsage.
int ErreurUsage(std::string_view Message, const char *Usage);
int ErreurUsage(const QString &Message, const char *Usage);
// Prints "caryo-cli: message" on standard error and returns StatutErreur.
int Erreur(std::string_view Message);
int Erreur(const QString &Message);
// The error that stopped a command working on Fichier: Caryo's own errors as they word themselves (they
// name their file), exhausted memory and any other failure in French, naming Fichier.
int ErreurSur(const std::exception &E, const std::string &Fichier);

// The messages several commands share.
QString UnSeulFichier();   // one input file expected
QString SortieManquante(); // -o OUT missing
// No karyotype Index in Fichier, which holds Nombre.
QString CaryotypeAbsent(const std::string &Fichier, std::size_t Index, std::size_t Nombre);

// A text of the command line for a message's argument.
inline QString Qs(const std::string &Texte)
{
    return QString::fromStdString(Texte);
}

// The command line of one command, read by QCommandLineParser: options "-o" or "--name", with or without a
// value, in any order around the positional arguments.
class LigneCommande
{
public:
    explicit LigneCommande(std::string Commande);

    // Names without their dashes: one letter for "-o", words for "--name".
    void Option(const QStringList &Noms, bool AvecValeur = false);
    // False when an option is unknown or lacks its value; Message() then names it.
    bool Lit(const Arguments &Args);
    const QString &Message() const { return message_; }

    bool A(const QString &Nom) const { return parseur_.isSet(Nom); }
    std::string Valeur(const QString &Nom) const; // the last one given, or empty
    std::vector<std::string> Valeurs(const QString &Nom) const;
    const std::vector<std::string> &Positionnels() const { return positionnels_; }
    // The options given, by their first name ("-o" as "o"), in the order of the command line.
    QStringList OptionsDonnees() const { return parseur_.optionNames(); }

private:
    std::string commande_;
    QCommandLineParser parseur_;
    QStringList avecValeur_; // the spellings of the options that take a value, dashes included
    std::vector<std::string> positionnels_;
    QString message_;
};

// A name ending in .XKyx: a document; any other file is a table.
bool EstDocumentKyx(const std::string &Chemin);
// The layout that --format names among those of that kind: none when the option is absent (the layout is then
// recognised from the content); false with a message for a name it does not know.
bool LitFormat(const std::optional<std::string> &Nom, SorteTable Sorte,
               std::optional<DispositionTable> &Format, QString &Message);
// The value of --format, when given.
inline std::optional<std::string> ValeurFormat(const LigneCommande &Ligne)
{
    return Ligne.A(QStringLiteral("format"))
               ? std::optional<std::string>(Ligne.Valeur(QStringLiteral("format")))
               : std::nullopt;
}
// "table, ncbi, ucsc, circos": the names --format takes for that kind.
std::string NomsDesFormats(SorteTable Sorte);

// Tells on standard error what the reading of a table met without refusing it: lines left out (how many,
// the first and why), text read as Windows-1252.
// The file itself when it can be read again; for a pipe or a device, a copy of what it gives in Copie (at
// most 4 GiB, and no more than its first block when that is not text, which its reading then refuses).
std::string Relisible(const std::string &Fichier, QTemporaryFile &Copie);
void SignaleRemarques(const std::string &Fichier, const RemarquesLecture &Remarques);

} // namespace caryo::cli
