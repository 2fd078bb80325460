#include "files/document/document_codes.h"

#include "biology/numbers.h"
#include "biology/text_utils.h"

namespace caryo {

CodesBrasKyx InitialiseCodesKyx()
{
    return {"Sat", "Stalk", "p", "q"};
}

namespace {

template <typename Egal> bool Ouvre(std::string_view code, std::string_view chaine, Egal egal)
{
    const std::string_view t = TrimVue(chaine);
    if (t.size() < code.size() + 2 || t[0] != '<' || t[code.size() + 1] != ' ')
        return false;
    for (std::size_t i = 0; i < code.size(); ++i)
        if (!egal(t[i + 1], code[i]))
            return false;
    return true;
}

} // namespace

bool ContientLeCode(std::string_view LeCode, std::string_view Chaine)
{
    return Ouvre(LeCode, Chaine, [](char a, char b) { return a == b; });
}

bool OuvreElement(std::string_view Code, std::string_view Chaine)
{
    return Ouvre(Code, Chaine, [](char a, char b) { return MajusculeAscii(a) == MajusculeAscii(b); });
}

void DecoupeValeurs(std::string_view Texte, ValeursLigne &Valeurs)
{
    Valeurs.clear();
    if (Texte.empty())
        return;
    std::size_t debut = 0;
    for (std::size_t i = 0; i < Texte.size(); ++i) {
        if (Texte[i] == '\t' || Texte[i] == '\0') {
            Valeurs.push_back(Texte.substr(debut, i - debut));
            debut = i + 1;
        }
    }
    Valeurs.push_back(Texte.substr(debut));
}

bool LitValeursCode(std::string_view Code, std::string_view Chaine, ValeursLigne &Valeurs)
{
    Valeurs.clear();
    if (!OuvreElement(Code, Chaine))
        return false;
    const std::string_view t = TrimVue(Chaine);
    if (t.back() != '>')
        return false;
    // The writer ends its lines with " />" or " >": both the blank and the closing mark go.
    const std::size_t fin = t.size() - (t.size() >= 2 && t[t.size() - 2] == '/' ? 3 : 2);
    const std::size_t debut = Code.size() + 2;
    if (fin <= debut)
        return false;
    DecoupeValeurs(t.substr(debut, fin - debut), Valeurs);
    return !Valeurs.empty();
}

ValeursLigne LitValeursCode(std::string_view Code, std::string_view Chaine)
{
    ValeursLigne valeurs;
    LitValeursCode(Code, Chaine, valeurs);
    return valeurs;
}

Real LitValeur(std::string_view StrVal)
{
    return StrToReel(StrVal);
}

TUniteChrom LitUnite(std::string_view Code)
{
    if (EgauxSansCasse(Code, "UCCM0"))
        return ucCM0;
    if (EgauxSansCasse(Code, "UCCMC"))
        return ucCMc;
    if (EgauxSansCasse(Code, "UCPB"))
        return ucPB;
    return ucMM;
}

TTypeDetSexe LitTypeDetSexe(std::string_view Code)
{
    const std::string_view t = TrimVue(Code);
    if (EgauxSansCasse(t, "XY"))
        return tsXY;
    if (EgauxSansCasse(t, "X0"))
        return tsX0;
    return ts00;
}

} // namespace caryo
