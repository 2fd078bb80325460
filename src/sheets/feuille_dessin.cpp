/*
 * Runs a board whose mobiles show drawing copies that the sheet itself owns. A copy and its mobile
 * are added and removed together, and the mobile goes first each time because it points at the
 * copy.
 */
#include "sheets/feuille_dessin.h"

#include "drawing/bitmap32.h"
#include "sheets/layered_image_widget.h"

#include <QWidget>
#include <algorithm>

namespace caryo {

TFeuilleDessin::TFeuilleDessin(TScrollSupport *AOwner) : TScrollFeuille(AOwner)
{
    SorteFenetre = sfDessin;
    ObjetRep = nullptr;
    FenetreComplete = false;
    RecadrageAuto = true;
    Cadre(true);
    FAlignementMobiles = amNone;
}

TFeuilleDessin::~TFeuilleDessin()
{
    // The mobiles refer to the copies: they go first.
    RazMobiles();
}

void TFeuilleDessin::Afficher()
{
    Bitmap().Clear(0xFFFFFFFF);
    for (const auto &mobile : LesMobiles)
        mobile->Dessine();
    TailleImageEcran(Fond->width() - 1, Fond->height());
    Bitmap().SetSize(LargeurImage(), HauteurImage());
    Cadre(false);
}

void TFeuilleDessin::AjouteCopie(std::unique_ptr<TObjKyx> Copie)
{
    if (!Copie)
        return;
    AjouteMobile(Copie.get());
    copies_.push_back(std::move(Copie));
}

void TFeuilleDessin::DetruitCopie(TDessinIndep *Mobile)
{
    if (LeNumero(Mobile) < 0)
        return;
    // The pointer is read before DetruitMobile, since the mobile must not be used after it; the
    // copy is then found by its address.
    TObjKyx *objet = Mobile->ObjetRep;
    DetruitMobile(Mobile);
    copies_.erase(
        std::remove_if(copies_.begin(), copies_.end(), [objet](const auto &c) { return c.get() == objet; }),
        copies_.end());
}

} // namespace caryo
