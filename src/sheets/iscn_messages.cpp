/*
 * Words the faults found in a karyotype formula and shows where they stand. MessageIscn picks a
 * sentence by the error's code and fills it with the error's arguments, read by position;
 * SuggestionIscn adds a proposed correction when the error carries one. LigneCurseurIscn works
 * from the error's place instead, turning byte offsets into columns for a caret line. The three
 * are independent and keep no state, so a caller may use any of them alone.
 */
#include "sheets/iscn_messages.h"

#include <QCoreApplication>

#include <algorithm>

namespace caryo {

namespace {

// A missing argument reads as an empty string, which CaractereInattendu also uses to tell the end
// of the formula from a wrong character.
QString Argument(const iscn::ErreurIscn &e, std::size_t k)
{
    return k < e.Arguments.size() ? QString::fromStdString(e.Arguments[k]) : QString();
}

// The context "Iscn" and the French text form the key of the translation: a changed sentence needs
// its translation changed too.
QString Tr(const char *texte)
{
    return QCoreApplication::translate("Iscn", texte);
}

} // namespace

QString MessageIscn(const iscn::ErreurIscn &Erreur)
{
    using C = iscn::CodeErreur;
    const QString a0 = Argument(Erreur, 0), a1 = Argument(Erreur, 1), a2 = Argument(Erreur, 2);
    switch (Erreur.Code) {
    case C::Vide:
        return Tr("la formule est vide");
    case C::TropLong:
        return Tr("une formule ne dépasse pas %1 caractères").arg(a0);
    case C::CaractereInattendu:
        // No character to quote means that the formula ended too early; the other sentence would
        // show empty quotes.
        if (a0.isEmpty())
            return Tr("la formule s'arrête avant la fin d'un élément");
        return Tr("le caractère « %1 » n'a pas sa place ici").arg(a0);
    case C::NombreAttendu:
        return Tr("une formule commence par le nombre de chromosomes");
    case C::NombreTropGrand:
        return Tr("le nombre %1 est trop grand").arg(a0);
    case C::VirguleManquante:
        return Tr("il manque une virgule avant ce remaniement");
    case C::PointAuLieuDeVirgule:
        return Tr("le nombre de chromosomes se sépare des chromosomes sexuels par « , » et non « . »");
    case C::EspaceInattendu:
        return Tr("une formule s'écrit sans espace");
    case C::SexeO:
        return Tr("un chromosome sexuel absent ne s'écrit pas : « O » n'est pas un chromosome");
    case C::SexeMinuscules:
        return Tr("les chromosomes sexuels s'écrivent en majuscules");
    case C::ChampVide:
        return Tr("il manque un élément après cette virgule");
    case C::RemaniementInconnu:
        return Tr("« %1 » n'est pas un remaniement connu").arg(a0);
    case C::ChromosomeAttendu:
        return Tr("il manque le nom d'un chromosome");
    case C::ParentheseNonFermee:
        return Tr("parenthèse non fermée");
    case C::ParentheseNonOuverte:
        return Tr("parenthèse fermée sans avoir été ouverte");
    case C::ParentheseAttendue:
        return Tr("il manque les points de cassure entre parenthèses");
    case C::VirguleDansRemaniement:
        return Tr("les chromosomes d'un remaniement se séparent par « ; » et non « , »");
    case C::BandeMalFormee:
        return Tr("« %1 » n'est pas un point de cassure : il s'écrit p ou q puis la bande").arg(a0);
    case C::SignePerteStructurel:
        return Tr("seul un chromosome entier se perd : « - » ne précède pas un remaniement");
    case C::CellulesMalFormees:
        return Tr("le nombre de cellules s'écrit en chiffres entre crochets, par exemple [12]");
    case C::CellulesNulles:
        return Tr("un nombre de cellules ne peut être nul");
    case C::CellulesManquantes:
        return Tr("chaque lignée d'une mosaïque donne son nombre de cellules entre crochets");
    case C::LigneVide:
        return Tr("une lignée cellulaire est vide");
    case C::TroisBarres:
        return Tr("« /// » n'est pas une notation");
    case C::Chimere:
        return Tr("les chimères (//) ne sont pas prises en charge");
    case C::NonPrisEnCharge:
        return Tr("idem, sl et [cp] ne sont pas pris en charge");
    case C::LigneNormaleNonDerniere:
        return Tr("la lignée normale s'écrit en dernier");
    // Both codes share one sentence, a0 being the name of the chromosome.
    case C::ChromosomeInconnu:
    case C::SexeInconnu:
        return Tr("le chromosome %1 n'existe pas chez cette espèce").arg(a0);
    case C::SexeManquant:
        return Tr("il manque les chromosomes sexuels après le nombre de chromosomes");
    case C::BandeInconnue:
        return Tr("la bande %1 n'existe pas").arg(a0);
    case C::NombreChromosomesRemaniement:
        // a0 is the rearrangement, a1 the number it takes and a2 the number written. "inv", "1"
        // and "2" give « inv porte sur un seul chromosome, la formule en nomme 2 ».
        if (a1 == QLatin1String("1"))
            return Tr("%1 porte sur un seul chromosome, la formule en nomme %2").arg(a0, a2);
        return Tr("%1 porte sur %2 chromosomes, la formule en nomme %3").arg(a0, a1, a2);
    case C::NombrePoints:
        // Same order of arguments as above; only the expected number decides between « point » and
        // « points ».
        if (a1 == QLatin1String("1"))
            return Tr("%1 attend 1 point de cassure, la formule en donne %2").arg(a0, a2);
        return Tr("%1 attend %2 points de cassure, la formule en donne %3").arg(a0, a1, a2);
    case C::DeletionTraverseCentromere:
        return Tr("une délétion interstitielle ne traverse pas le centromère");
    case C::DuplicationTraverseCentromere:
        return Tr("une duplication ne traverse pas le centromère");
    case C::AnneauMemeBras:
        return Tr("un anneau a un point de cassure dans chaque bras");
    case C::CentromereAttendu:
        // Any a0 other than "rob" gets the isochromosome sentence.
        if (a0 == QLatin1String("rob"))
            return Tr("une translocation robertsonienne joint deux chromosomes au centromère (q10;q10)");
        return Tr("un isochromosome se coupe au centromère (p10 ou q10)");
    case C::DeriveSansOrigine:
        return Tr(
            "un dérivé s'écrit suivi du remaniement qui le donne, par exemple der(22)t(9;22)(q34;q11.2)");
    case C::DeriveHorsOrigine:
        // The sentence holds %1 twice, and a single arg() fills both places.
        return Tr("le dérivé du chromosome %1 vient d'un remaniement qui nomme le chromosome %1").arg(a0);
    case C::PerteSansCopie:
        return Tr("il ne reste pas de chromosome %1 normal à perdre").arg(a0);
    case C::MarqueurSansPlus:
        return Tr("un chromosome marqueur s'ajoute : il s'écrit +mar");
    case C::NonConstruit:
        return Tr("ce remaniement (%1) ne peut pas être placé sur les bandes tel qu'il est écrit").arg(a0);
    case C::NombreChromosomes:
        // The arguments go in crosswise: %1 takes a1, the right number, and %2 takes a0, the
        // written one. a0 "46" and a1 "47" give « est 47 et non 46 ».
        return Tr("le nombre de chromosomes est %1 et non %2").arg(a1, a0);
    }
    // For a code outside the cases above, so that the caller never gets an empty message.
    return Tr("la formule n'est pas lisible");
}

QString SuggestionIscn(const iscn::ErreurIscn &Erreur)
{
    if (Erreur.Suggestion.empty())
        return {};
    return Tr("proposition : %1").arg(QString::fromStdString(Erreur.Suggestion));
}

// Cuts the formula at the fault's byte offsets, decodes each piece, and uses the decoded lengths
// as the caret's column and width. The two lines match up in a fixed-width font.
QString LigneCurseurIscn(std::string_view Formule, const iscn::ErreurIscn &Erreur)
{
    // Places are bytes of UTF-8 text; the caret goes under characters.
    const std::size_t debut = std::min(Erreur.Place.Position, Formule.size());
    // Both ends are kept within the text: position 10 in a formula of 5 bytes gives 5 and 5, so
    // the caret stands just after the last character.
    const std::size_t fin = std::min(debut + Erreur.Place.Longueur, Formule.size());
    const auto texte = [&](std::size_t d, std::size_t n) {
        return QString::fromUtf8(Formule.data() + d, static_cast<qsizetype>(n));
    };
    // Counted after decoding: "é" takes two bytes but one column, so an offset of 2 behind it
    // becomes column 1.
    const qsizetype colonne = texte(0, debut).size();
    // At least one, so that a fault of no length still gets its caret and the run of « ~ » below
    // never has a negative length. A width of 3 gives « ^~~ ».
    const qsizetype largeur = std::max<qsizetype>(1, texte(debut, fin - debut).size());
    return texte(0, Formule.size()) + QLatin1Char('\n') + QString(colonne, QLatin1Char(' ')) +
           QLatin1Char('^') + QString(largeur - 1, QLatin1Char('~'));
}

} // namespace caryo
