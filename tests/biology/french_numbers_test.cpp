// Numbers as a French reader writes them, whatever the locale the program runs in.
#include "biology/french_numbers.h"

#include <gtest/gtest.h>

using namespace caryo;

TEST(NombresFrancais, VirguleEtEspacesFines)
{
    const struct
    {
        Real valeur;
        int decimales;
        const char *attendu;
    } cas[] = {
        {19.66, 1, "19,7"},
        {0.0000001, 1, "0,0"},
        {-0.01, 1, "0,0"},
        {-3.25, 2, "-3,25"},
        {1234567.891, 2, "1\u202F234\u202F567,89"},
        {999, 0, "999"},
        {1000, 0, "1\u202F000"},
    };
    for (const auto &c : cas)
        EXPECT_EQ(NombreFrancais(c.valeur, c.decimales), c.attendu) << c.valeur;
}
