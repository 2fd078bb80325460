/*
 * Turns one difference between a student's formula and the right one into a French sentence.
 * MessageFaute reads the fault's arguments by position, and what each position holds depends on
 * the fault's code. The code picks the family of sentences, then the arguments choose between
 * singular and plural, or between gain, loss, marker and other changes. The small helpers above it
 * read the arguments and recognise the change words; nothing is kept between calls.
 */
#include "sheets/formula_faults.h"

#include <QCoreApplication>

namespace caryo {

namespace {

// Qt looks a translation up by the context "Correction" and the exact French text, so rewording a
// sentence here also parts it from its translation. Without one, the French text comes back
// unchanged.
QString Tr(const char *Texte)
{
    return QCoreApplication::translate("Correction", Texte);
}

// A position past the end gives an empty string, so a fault that carries fewer arguments still
// yields a sentence, with nothing at that place.
QString Argument(const iscn::FauteFormule &Faute, std::size_t K)
{
    return K < Faute.Arguments.size() ? QString::fromStdString(Faute.Arguments[K]) : QString();
}

// Matches the bare sign, not "+21": a sign and its chromosome come as two arguments, except for
// GainPerte, which tests the first character instead.
bool EstGain(const QString &Mot)
{
    return Mot == QLatin1String("+");
}

bool EstPerte(const QString &Mot)
{
    return Mot == QLatin1String("-");
}

bool EstMarqueur(const QString &Mot)
{
    return Mot == QLatin1String("mar");
}

// A change as the student reads it in a formula: a gain or a loss with its chromosome ("+21"), any other by
// its word ("inv").
QString Ecrit(const QString &Mot, const QString &Chromosome)
{
    return EstGain(Mot) || EstPerte(Mot) ? Mot + Chromosome : Mot;
}

} // namespace

QString MessageFaute(const iscn::FauteFormule &Faute)
{
    using F = iscn::CodeFaute;
    const QString a0 = Argument(Faute, 0), a1 = Argument(Faute, 1), a2 = Argument(Faute, 2),
                  a3 = Argument(Faute, 3);
    switch (Faute.Code) {
    case F::LignesMosaique:
        // a0 is the right number of cell lines and a1 the student's: "1" and "2" give « une seule
        // lignée cellulaire et non 2 ».
        if (a0 == QLatin1String("1"))
            return Tr("ce caryotype n'est pas une mosaïque : une seule lignée cellulaire et non %1").arg(a1);
        if (a1 == QLatin1String("1"))
            return Tr("ce caryotype est une mosaïque de %1 lignées cellulaires").arg(a0);
        return Tr("la mosaïque compte %1 lignées cellulaires et non %2").arg(a0, a1);
    case F::NombreChromosomes:
        return Tr("le nombre de chromosomes est %1").arg(a0);
    case F::Sexe:
        return Tr("les chromosomes sexuels sont %1 et non %2").arg(a0, a1);
    case F::RemaniementManquant:
        // Signs and the marker are tested before the general sentence, which would otherwise call
        // a plain gain or loss a « remaniement ».
        if (EstGain(a1))
            return Tr("il manque le gain d'un chromosome %1").arg(a0);
        if (EstPerte(a1))
            return Tr("il manque la perte d'un chromosome %1").arg(a0);
        if (EstMarqueur(a1))
            return Tr("il manque un chromosome marqueur");
        return Tr("il manque un remaniement du chromosome %1").arg(a0);
    case F::RemaniementEnTrop:
        if (EstGain(a1))
            return Tr("le chromosome %1 n'est pas en trop").arg(a0);
        if (EstPerte(a1))
            return Tr("le chromosome %1 ne manque pas").arg(a0);
        if (EstMarqueur(a1))
            return Tr("ce caryotype n'a pas de chromosome marqueur");
        return Tr("le chromosome %1 ne porte pas de remaniement « %2 »").arg(a0, a1);
    case F::GenreDifferent:
        // With a0 "21", a1 "+" and a2 "inv", the sentence reads « +21 » et non « inv »: Ecrit adds
        // the chromosome to a sign only.
        return Tr("le remaniement du chromosome %1 est « %2 » et non « %3 »")
            .arg(a0, Ecrit(a1, a0), Ecrit(a2, a0));
    case F::ChromosomesDifferents:
        // A semicolon on either side, as in "9;22", means several chromosomes, hence the plural.
        if (a1.contains(QLatin1Char(';')) || a2.contains(QLatin1Char(';')))
            return Tr("« %1 » porte sur les chromosomes %2 et non %3").arg(a0, a1, a2);
        return Tr("« %1 » porte sur le chromosome %2 et non %3").arg(a0, a1, a2);
    // Here the arguments hold sign and chromosome together. With a0 "+21" and a1 "-21", mid(1)
    // drops the sign: « le chromosome 21 ne manque pas : +21 et non -21 ».
    case F::GainPerte:
        // Named by the chromosome the student wrote: that one is not the extra or the missing one.
        if (a1.startsWith(QLatin1Char('-')))
            return Tr("le chromosome %1 ne manque pas : %2 et non %3").arg(a1.mid(1), a0, a1);
        return Tr("le chromosome %1 n'est pas en trop : %2 et non %3").arg(a1.mid(1), a0, a1);
    case F::NombrePoints:
        // a2 is the right number of points and a3 the written one; the singular depends on a2
        // alone.
        if (a2 == QLatin1String("1"))
            return Tr("le remaniement « %1 » du chromosome %2 a un seul point de cassure et non %3")
                .arg(a1, a0, a3);
        return Tr("le remaniement « %1 » du chromosome %2 a %3 points de cassure et non %4")
            .arg(a1, a0, a2, a3);
    case F::OrdrePoints:
        return Tr("les points de cassure du remaniement « %1 » du chromosome %2 sont dans le mauvais ordre")
            .arg(a1, a0);
    case F::PointCassure:
        return Tr("point de cassure : %1 et non %2").arg(a0, a1);
    case F::Ajout:
        // a2 tells what the right formula has: "+" asks for the sign, anything else asks for its
        // removal.
        if (a2 == QLatin1String("+"))
            return Tr("le remaniement « %1 » du chromosome %2 s'ajoute aux chromosomes normaux : il s'écrit "
                      "précédé de +")
                .arg(a1, a0);
        return Tr("le remaniement « %1 » du chromosome %2 remplace un chromosome normal : il s'écrit sans +")
            .arg(a1, a0);
    case F::Incertitude:
        if (a2 == QLatin1String("?")) {
            if (EstGain(a1) || EstPerte(a1))
                return Tr("%1 est incertain : il s'écrit précédé de ?").arg(Ecrit(a1, a0));
            return Tr("le remaniement « %1 » du chromosome %2 est incertain : il s'écrit précédé de ?")
                .arg(a1, a0);
        }
        if (EstGain(a1) || EstPerte(a1))
            return Tr("%1 est certain : il s'écrit sans ?").arg(Ecrit(a1, a0));
        return Tr("le remaniement « %1 » du chromosome %2 est certain : il s'écrit sans ?").arg(a1, a0);
    case F::Cellules:
        return Tr("cette lignée compte %1 cellules et non %2").arg(a0, a1);
    }
    // Reached only by a code that none of the cases names; with no default label, compilers that
    // check enumerations can point out a missing case.
    return Tr("la formule ne décrit pas ce caryotype");
}

} // namespace caryo
