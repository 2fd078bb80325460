/*
 * Gives the commands of caryo-cli their common ground: reading arguments, wording messages and
 * turning failures into exit statuses. A LigneCommande is first told its options, then Lit parses
 * the words, and only after it succeeds are the values and positional arguments meaningful. The
 * error functions print to the error stream and return the status, so that a command can end by
 * returning their result. The remaining helpers recognise documents, resolve table formats by
 * name, and turn a pipe into a file that can be opened more than once.
 */
#include "cli/cli_support.h"

#include "biology/numbers.h"
#include "biology/text_utils.h"
#include "drawing/file_saving.h"
#include "drawing/map_pictures.h"
#include "drawing/world_picture.h"
#include "files/document/document_error.h"
#include "files/tables/band_files.h"
#include "files/tables/text_source.h"
#include "shell/table_opening.h"

#include <QTemporaryFile>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <vector>

namespace caryo::cli {

// Whole words are compared over the full list, so help is found wherever it stands, before any
// parsing and even if other arguments are wrong.
bool DemandeAide(const Arguments &Args)
{
    for (const std::string &a : Args)
        if (a == "-h" || a == "--help")
            return true;
    return false;
}

int Aide(const char *Usage)
{
    // Help that was asked for goes to standard output with status 0; the same text after a usage
    // error goes to the error stream.
    std::cout << QCoreApplication::translate("caryo-cli", Usage).toStdString();
    return 0;
}

int ErreurUsage(std::string_view Message, const char *Usage)
{
    std::cerr << "caryo-cli: " << Message << "\n"
              << QCoreApplication::translate("caryo-cli", Usage).toStdString();
    return StatutUsage;
}

int ErreurUsage(const QString &Message, const char *Usage)
{
    return ErreurUsage(Message.toStdString(), Usage);
}

int Erreur(std::string_view Message)
{
    std::cerr << "caryo-cli: " << Message << "\n";
    return StatutErreur;
}

int Erreur(const QString &Message)
{
    return Erreur(Message.toStdString());
}

QString UnSeulFichier()
{
    return QCoreApplication::translate("caryo-cli", "un fichier d'entrée et un seul est attendu");
}

QString SortieManquante()
{
    return QCoreApplication::translate("caryo-cli", "il manque -o OUT, le fichier à écrire");
}

QString CaryotypeAbsent(const std::string &Fichier, std::size_t Index, std::size_t Nombre)
{
    return QCoreApplication::translate("caryo-cli",
                                       "« %1 » : pas de caryotype %2 (le document en contient %3)")
        .arg(Qs(Fichier))
        .arg(Index)
        .arg(Nombre);
}

// The dynamic type decides the wording. Caryo's own errors pass unchanged, while the two other
// cases add the file name, which a library's message may lack.
int ErreurSur(const std::exception &E, const std::string &Fichier)
{
    // Caryo's own errors are worded in French and name their file and line.
    if (dynamic_cast<const ErreurDocumentKyx *>(&E) || dynamic_cast<const ErreurFichierTable *>(&E) ||
        dynamic_cast<const ErreurConversion *>(&E) || dynamic_cast<const ErreurEnregistrement *>(&E) ||
        dynamic_cast<const ErreurTailleImage *>(&E) || dynamic_cast<const ErreurPlanisphere *>(&E) ||
        dynamic_cast<const LectureAnnulee *>(&E))
        return Erreur(std::string_view(E.what()));
    if (dynamic_cast<const std::bad_alloc *>(&E))
        return Erreur(
            QCoreApplication::translate("caryo-cli", "« %1 » : mémoire insuffisante pour traiter ce fichier")
                .arg(Qs(Fichier)));
    // A failure of a library, worded by it.
    return Erreur(QCoreApplication::translate("caryo-cli", "« %1 » : erreur inattendue (%2)")
                      .arg(Qs(Fichier), QString::fromLocal8Bit(E.what())));
}

LigneCommande::LigneCommande(std::string Commande) : commande_(std::move(Commande))
{
    // Words after a single dash are read as grouped short options, so -ab means -a -b, or -a with
    // the value b if -a takes one.
    parseur_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parseur_.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
}

void LigneCommande::Option(const QStringList &Noms, bool AvecValeur)
{
    QCommandLineOption option(Noms);
    if (AvecValeur) {
        option.setValueName(QStringLiteral("value"));
        // Names are kept with their dashes, "o" as "-o" and "format" as "--format", so that Lit
        // can compare them with the words as typed.
        for (const QString &nom : Noms)
            avecValeur_ << (nom.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + nom;
    }
    parseur_.addOption(option);
}

// On failure message_ holds the reason and the positional arguments of an earlier call stay as
// they were. The list begins with the command's name because Qt's parser takes the first entry for
// the program and skips it.
bool LigneCommande::Lit(const Arguments &Args)
{
    QStringList liste{QString::fromStdString(commande_)};
    for (const std::string &a : Args)
        liste << QString::fromStdString(a);
    // An option that takes a value and ends the line: said in the words of the other messages.
    if (!Args.empty() && avecValeur_.contains(liste.back())) {
        message_ = QCoreApplication::translate("caryo-cli", "%1 attend une valeur").arg(Qs(Args.back()));
        return false;
    }
    if (!parseur_.parse(liste)) {
        // Qt gives these names without dashes; an empty list means that the parse failed for
        // another reason.
        const QStringList inconnues = parseur_.unknownOptionNames();
        if (inconnues.isEmpty()) {
            // The parser's other complaint: a value given to an option that takes none.
            for (const QString &a : liste)
                if (a.startsWith(QLatin1String("--")) && a.contains(u'=') &&
                    !avecValeur_.contains(a.left(a.indexOf(u'=')))) {
                    // The text is cut at the equals sign: "--name=3" is reported as "--name".
                    message_ = QCoreApplication::translate("caryo-cli", "%1 ne prend pas de valeur")
                                   .arg(a.left(a.indexOf(u'=')));
                    return false;
                }
            message_ = QCoreApplication::translate("caryo-cli", "ligne de commande illisible (%1)")
                           .arg(parseur_.errorText());
            return false;
        }
        // The option as it was written, dashes included.
        QString option =
            (inconnues.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + inconnues.first();
        // The dashes guessed from the length can be wrong: "--x" would be shown as "-x". Searching
        // the arguments finds the word as typed, with its value if it has one. Requiring equality
        // or a following "=" keeps "--form" from matching "--format".
        const std::string nom = inconnues.first().toStdString();
        for (const std::string &a : Args)
            if (a == "--" + nom || a.starts_with("--" + nom + "=")) {
                option = Qs(a);
                break;
            }
        message_ = QCoreApplication::translate("caryo-cli", "option inconnue %1").arg(option);
        return false;
    }
    // Emptied first, so that a second call does not add to the results of the first.
    positionnels_.clear();
    for (const QString &p : parseur_.positionalArguments())
        positionnels_.push_back(p.toStdString());
    return true;
}

std::string LigneCommande::Valeur(const QString &Nom) const
{
    // If the option was repeated, Qt returns the last value given; Valeurs returns them all.
    return parseur_.value(Nom).toStdString();
}

std::vector<std::string> LigneCommande::Valeurs(const QString &Nom) const
{
    std::vector<std::string> valeurs;
    for (const QString &v : parseur_.values(Nom))
        valeurs.push_back(v.toStdString());
    return valeurs;
}

bool EstDocumentKyx(const std::string &Chemin)
{
    // The length is tested first, because size() - 5 would wrap round on a shorter path and substr
    // would throw.
    return Chemin.size() >= 5 && EgauxSansCasse(std::string_view(Chemin).substr(Chemin.size() - 5), ".XKyx");
}

bool LitFormat(const std::optional<std::string> &Nom, SorteTable Sorte,
               std::optional<DispositionTable> &Format, QString &Message)
{
    // No name is a success that leaves Format empty. False is returned only for an unknown name,
    // and only then is Message written.
    Format.reset();
    if (!Nom)
        return true;
    Format = DispositionNommee(Sorte, *Nom);
    if (!Format)
        Message =
            QCoreApplication::translate("caryo-cli", "--format ne connaît pas la disposition « %1 » (au "
                                                     "choix : %2)")
                .arg(Qs(*Nom), Qs(NomsDesFormats(Sorte)));
    return Format.has_value();
}

std::string NomsDesFormats(SorteTable Sorte)
{
    std::string noms;
    for (const FormatTable &f : FormatsTables())
        if (f.Sorte == Sorte)
            noms.append(noms.empty() ? "" : ", ").append(f.Nom);
    return noms;
}

// A pipe can be read only once, so its content is copied and the copy's path returned; other files
// keep their own path. The caller must keep Copie alive while using that path, since by default a
// QTemporaryFile deletes its file when destroyed.
std::string Relisible(const std::string &Fichier, QTemporaryFile &Copie)
{
    std::error_code e;
    const auto etat = std::filesystem::status(Fichier, e);
    if (e || !(std::filesystem::is_fifo(etat) || std::filesystem::is_character_file(etat)))
        return Fichier;
    std::ifstream tube(Fichier, std::ios::binary);
    if (!tube || !Copie.open())
        return Fichier; // the reading says why
    constexpr std::streamsize Bloc = 1 << 16;
    // 4 GiB, or 65536 full blocks of 64 KiB, bounds the copy of an endless source. The 64-bit type
    // is needed because this value is one more than 32 bits can hold.
    constexpr std::uint64_t Limite = std::uint64_t(4) << 30;
    std::vector<char> tampon(Bloc);
    std::uint64_t copies = 0;
    // The byte count is tested rather than the stream, because the last short block sets the
    // failure state yet holds data. 100000 bytes can arrive as 65536 then 34464, and the next read
    // gives 0 and ends the loop.
    while (copies < Limite && tube.read(tampon.data(), Bloc).gcount() > 0) {
        const std::streamsize n = tube.gcount();
        Copie.write(tampon.data(), n);
        // A NUL byte at the start, but for gzip's signature: no table, and perhaps no end (/dev/zero).
        const bool gzip = n >= 2 && tampon[0] == '\x1f' && tampon[1] == '\x8b';
        if (copies == 0 && !gzip && std::memchr(tampon.data(), '\0', static_cast<std::size_t>(n)))
            break;
        copies += static_cast<std::uint64_t>(n);
    }
    // The copy is reopened by name, so bytes still in Qt's buffer must reach the file first.
    Copie.flush();
    return Copie.fileName().toStdString();
}

// Remarks go to the error stream, apart from anything a command writes to standard output.
void SignaleRemarques(const std::string &Fichier, const RemarquesLecture &Remarques)
{
    // Worded as the window's status line words them.
    for (const QString &phrase : RemarquesDeLecture(Remarques))
        std::cerr
            << "caryo-cli: "
            << QCoreApplication::translate("caryo-cli", "« %1 » : %2").arg(Qs(Fichier), phrase).toStdString()
            << "\n";
}

} // namespace caryo::cli
