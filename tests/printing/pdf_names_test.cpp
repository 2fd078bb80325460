/*
 * Checks two naming steps against tables of input and expected name: a title becomes a PDF file
 * name, and a worksheet's file name becomes that of its answer key.
 */
#include "printing/pdf_names.h"

#include <gtest/gtest.h>

namespace caryo {
namespace {

TEST(NomPdf, TitlesGiveFileNamesOfTheirOwn)
{
    // In the sixth row the outer blanks go, the tab and the line feed each become a dash, and
    // inner spaces stay. A title of separators alone gets the default name, not a row of dashes.
    const std::pair<const char *, const char *> Cas[] = {
        {"Caryotype d'homme", "Caryotype d'homme.pdf"},
        {"Gamète 2 (X)", "Gamète 2 (X).pdf"},
        // Separators would make folders, and Windows refuses the rest.
        {"Caryotype 1/2", "Caryotype 1-2.pdf"},
        {"a\\b:c*d?e\"f<g>h|i", "a-b-c-d-e-f-g-h-i.pdf"},
        {"  Deux\tlignes\nde titre ", "Deux-lignes-de titre.pdf"},
        {"", "caryo.pdf"},
        {"..", "caryo.pdf"},
        {"///", "caryo.pdf"},
    };
    for (const auto &[Titre, Nom] : Cas) {
        EXPECT_EQ(NomPdfDuTitre(QString::fromUtf8(Titre)), QString::fromUtf8(Nom)) << Titre;
    }
}

TEST(NomPdf, TheAnswerKeyIsNamedAfterTheWorksheet)
{
    const std::pair<const char *, const char *> Cas[] = {
        {"Caryotype d'homme.pdf", "Caryotype d'homme-correction.pdf"},
        {"fiche.PDF", "fiche-correction.pdf"},
        {"sans extension", "sans extension-correction.pdf"},
    };
    for (const auto &[Fiche, Correction] : Cas) {
        const QString Nom = NomPdfCorrection(QString::fromUtf8(Fiche));
        EXPECT_EQ(Nom, QString::fromUtf8(Correction)) << Fiche;
        // Equal names would make the answer key overwrite the worksheet.
        EXPECT_NE(Nom, QString::fromUtf8(Fiche));
    }
}

} // namespace
} // namespace caryo
