// The French sentences and caret lines of refused formulas, checked on the sample human document.
#include "biology/iscn/iscn_builder.h"
#include "biology/iscn/iscn_check.h"
#include "biology/iscn/iscn_parser.h"
#include "biology/store.h"
#include "files/document/document_reader.h"
#include "sheets/iscn_messages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace caryo {
namespace {

// Feeds short karyotype formulas through the parser and then, if it accepts them, the chromosome
// builder, and compares the wording of the resulting error with exact expected text. Faute reduces
// both stages to one optional error, using the karyotype from Humain400 as the reference. The
// table of CasMessage rows drives the test of sentence and caret line, and a separate test checks
// the proposed corrections. The tests share only that karyotype, loaded once and handed out as
// const.
const TCaryotype &Humain400()
{
    // Static and declared before k, whose initialiser passes it to the reader: the document is
    // read on the first call only, and its data stays alive as long as the pointer.
    static DonneesKyx donnees;
    static const TCaryotype *k =
        OuvreFichierKyx(std::string(CARYO_SOURCE_DIR) + "/samples/homo-sapiens-400.XKyx", donnees, nullptr)
            .CaryotypesPrincipaux.at(0);
    return *k;
}

// The fault the window and caryo-cli show for a formula: from the reader, else from the check or the
// building of its chromosomes.
std::optional<iscn::ErreurIscn> Faute(const std::string &formule)
{
    const iscn::AnalyseIscn a = iscn::AnalyseFormule(formule);
    // The first stage to fail decides the message, so the builder is never given a formula the
    // parser refused.
    if (!a.Valide())
        return a.Erreur;
    return iscn::ConstruitCaryotype(a.Formule, Humain400()).Erreur;
}

struct CasMessage
{
    const char *Formule;
    const char *Message;
    // Leading spaces bring ^ under the first faulty character, then one ~ for each further one: in
    // 46,XX,del(5)(q99), 13 spaces and ^~~ mark q99.
    const char *Curseur; // the second line of the caret line
};

class IscnMessages : public ::testing::TestWithParam<CasMessage>
{
};

TEST_P(IscnMessages, WordsTheRuleAndPointsAtIt)
{
    const CasMessage &c = GetParam();
    const auto e = Faute(c.Formule);
    // Stops this case when the formula was accepted, since the lines below dereference e.
    ASSERT_TRUE(e) << c.Formule;
    EXPECT_EQ(MessageIscn(*e).toStdString(), c.Message) << c.Formule;
    EXPECT_EQ(LigneCurseurIscn(c.Formule, *e).toStdString(), std::string(c.Formule) + "\n" + c.Curseur);
}

// The mark goes where the rule is broken, not always where reading stops: an unclosed parenthesis
// is marked at its opening, and of three -21 the third, as two copies can be lost.
INSTANTIATE_TEST_SUITE_P(
    Table, IscnMessages,
    ::testing::Values(
        CasMessage{"46,XX,+21", "le nombre de chromosomes est 47 et non 46", "^~"},
        CasMessage{"47,XY,+23", "le chromosome 23 n'existe pas chez cette espèce", "       ^~"},
        CasMessage{"46,XX,del(5)(q99)", "la bande 5q99 n'existe pas", "             ^~~"},
        CasMessage{"46,XX,t(2;8;14)(p21;q24)", "t(2;8;14) attend 3 points de cassure, la formule en donne 2",
                   "      ^~~~~~~~~~~~~~~~~~"},
        CasMessage{"46,XX,del(5)(p15q33)", "une délétion interstitielle ne traverse pas le centromère",
                   "             ^~~~~~"},
        CasMessage{"46,XX,r(7)(q22q36)", "un anneau a un point de cassure dans chaque bras",
                   "           ^~~~~~"},
        CasMessage{"mos 46,XX[14]/45,X[6]", "la lignée normale s'écrit en dernier", "    ^~~~~~~~~"},
        CasMessage{"46,XX[0]", "un nombre de cellules ne peut être nul", "     ^~~"},
        CasMessage{"46,XX,del(5)(q13", "parenthèse non fermée", "            ^"},
        CasMessage{"46,XX,t(9,22)(q34;q11.2)",
                   "les chromosomes d'un remaniement se séparent par « ; » et non « , »", "         ^"},
        CasMessage{"45,X[6]///46,XX[14]", "« /// » n'est pas une notation", "       ^~~"},
        CasMessage{"46,XX[6]//46,XY[14]", "les chimères (//) ne sont pas prises en charge", "        ^~"},
        CasMessage{"47,XX,+8[5]/idem,+9[3]", "idem, sl et [cp] ne sont pas pris en charge",
                   "            ^~~~"},
        CasMessage{"43,XX,-21,-21,-21", "il ne reste pas de chromosome 21 normal à perdre",
                   "              ^~~"},
        CasMessage{"46,XX,mar", "un chromosome marqueur s'ajoute : il s'écrit +mar", "      ^~~"},
        CasMessage{"46,XX,der(7)r(7)(p21q35)",
                   "ce remaniement (r) ne peut pas être placé sur les bandes tel qu'il est écrit",
                   "      ^~~~~~~~~~~~~~~~~~"},
        // The caret counts characters, not bytes.
        CasMessage{"46,XX,é", "le caractère « é » n'a pas sa place ici", "      ^"}));

TEST(IscnSuggestions, CommonSlipsGetTheirCorrection)
{
    // std::pair deduces const char * for both members, so literals of different lengths still make
    // one list type.
    for (const auto &[ecrite, proposee] :
         {std::pair{"45,XO", "45,X"}, std::pair{"47,XY+21", "47,XY,+21"}, std::pair{"69.XX", "69,XX"},
          std::pair{"46,XX,+21", "47,XX,+21"},
          std::pair{"46,XY,t(9,22)(q34;q11.2)", "46,XY,t(9;22)(q34;q11.2)"}}) {
        const auto e = Faute(ecrite);
        ASSERT_TRUE(e) << ecrite;
        EXPECT_EQ(SuggestionIscn(*e).toStdString(), std::string("proposition : ") + proposee) << ecrite;
    }
    // A band that does not exist gets no proposal: the text is then wholly empty, without the
    // prefix.
    const auto sans = Faute("46,XX,del(5)(q99)");
    ASSERT_TRUE(sans);
    EXPECT_TRUE(SuggestionIscn(*sans).isEmpty());
}

} // namespace
} // namespace caryo
