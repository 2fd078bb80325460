#include "cli/cli_support.h"

#include "biology/text_utils.h"

#include <iostream>

namespace caryo::cli {

bool DemandeAide(const Arguments &Args)
{
    for (const std::string &a : Args)
        if (a == "-h" || a == "--help")
            return true;
    return false;
}

int Aide(std::string_view Usage)
{
    std::cout << Usage;
    return 0;
}

int ErreurUsage(std::string_view Message, std::string_view Usage)
{
    std::cerr << "caryo-cli: " << Message << "\n" << Usage;
    return StatutUsage;
}

int Erreur(std::string_view Message)
{
    std::cerr << "caryo-cli: " << Message << "\n";
    return StatutErreur;
}

LigneCommande::LigneCommande(std::string Commande) : commande_(std::move(Commande))
{
    parseur_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parseur_.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
}

void LigneCommande::Option(const QStringList &Noms, bool AvecValeur)
{
    QCommandLineOption option(Noms);
    if (AvecValeur) {
        option.setValueName(QStringLiteral("value"));
        for (const QString &nom : Noms)
            avecValeur_ << (nom.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + nom;
    }
    parseur_.addOption(option);
}

bool LigneCommande::Lit(const Arguments &Args)
{
    QStringList liste{QString::fromStdString(commande_)};
    for (const std::string &a : Args)
        liste << QString::fromStdString(a);
    // An option that takes a value and ends the line: said in the words of the other messages.
    if (!Args.empty() && avecValeur_.contains(liste.back())) {
        message_ = Args.back() + " needs a value";
        return false;
    }
    if (!parseur_.parse(liste)) {
        const QStringList inconnues = parseur_.unknownOptionNames();
        if (inconnues.isEmpty()) {
            message_ = parseur_.errorText().toStdString();
            return false;
        }
        // The option as it was written, dashes included.
        message_ = std::string("unknown option ") + (inconnues.first().size() == 1 ? "-" : "--") +
                   inconnues.first().toStdString();
        const std::string nom = inconnues.first().toStdString();
        for (const std::string &a : Args)
            if (a == "--" + nom || a.starts_with("--" + nom + "=")) {
                message_ = "unknown option " + a;
                break;
            }
        return false;
    }
    positionnels_.clear();
    for (const QString &p : parseur_.positionalArguments())
        positionnels_.push_back(p.toStdString());
    return true;
}

std::string LigneCommande::Valeur(const QString &Nom) const
{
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
    return Chemin.size() >= 5 && EgauxSansCasse(std::string_view(Chemin).substr(Chemin.size() - 5), ".XKyx");
}

bool LitFormat(const std::optional<std::string> &Nom, SorteTable Sorte,
               std::optional<DispositionTable> &Format, std::string &Message)
{
    Format.reset();
    if (!Nom)
        return true;
    Format = DispositionNommee(Sorte, *Nom);
    if (!Format)
        Message = "unknown layout '" + *Nom + "' for --format (" + NomsDesFormats(Sorte) + ")";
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

void SignaleRemarques(const std::string &Fichier, const RemarquesLecture &Remarques)
{
    const RemarquesLecture &r = Remarques;
    if (r.LignesIgnorees == 1)
        std::cerr << "caryo-cli: « " << Fichier << " » : 1 ligne ignorée (ligne " << r.PremiereIgnoree
                  << " : " << r.RaisonPremiereIgnoree << ")\n";
    else if (r.LignesIgnorees > 1)
        std::cerr << "caryo-cli: « " << Fichier << " » : " << r.LignesIgnorees
                  << " lignes ignorées (première : ligne " << r.PremiereIgnoree << " : "
                  << r.RaisonPremiereIgnoree << ")\n";
    if (r.LignesWindows1252 > 0)
        std::cerr << "caryo-cli: « " << Fichier
                  << " » n'est pas en UTF-8 : il a été lu comme du texte Windows-1252 (Latin-1)\n";
}

} // namespace caryo::cli
