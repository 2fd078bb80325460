// The formula of a karyotype sheet written under its drawings, on the screen and in the sheet's picture.
#include "biology/iscn/karyotype_formula.h"
#include "biology/karyotype.h"
#include "drawing/band_legend.h"
#include "drawing/painted_layer.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/layered_image_widget.h"

#include <algorithm>
#include <utility>

namespace caryo {

bool TFeuilleCaryotype::MontreFormule() const
{
    return FTypeRep == rcSchema && Caryotype && !Comparaison && !exercice_ && !FormuleCachee();
}

LigneFormule TFeuilleCaryotype::FormuleSous(std::string Texte, int Bas, const QRect &Legende) const
{
    LigneFormule ligne{std::move(Texte), QPoint(FMargeGauche, Bas + LigneFormule::Ecart)};
    // The key keeps its place: the line goes under it when it would come closer to it than to the drawings.
    const int e = LigneFormule::Ecart;
    if (!Legende.isEmpty() && ligne.Cadre().intersects(Legende.adjusted(-e, -e, e, e)))
        ligne.Coin.setY(Legende.bottom() + 1 + LigneFormule::Ecart);
    return ligne;
}

LigneFormule TFeuilleCaryotype::Formule() const
{
    if (formule_.empty() || !MontreFormule())
        return {};
    return LigneSousLesDessins(formule_);
}

LigneFormule TFeuilleCaryotype::LigneSousLesDessins(std::string Texte) const
{
    if (LesMobiles.empty())
        return {};
    // Read off the mobiles where they stand: a chromosome moved lower takes the line down with it.
    int bas = FMargeHaut;
    QRect legende;
    for (const auto &mobile : LesMobiles) {
        const TFloatRect r = mobile->Cadre->Location();
        if (legende_ && mobile->ObjetRep == legende_.get())
            legende = QRect(QPoint(rnd(r.Left), rnd(r.Top)), QPoint(rnd(r.Right) - 1, rnd(r.Bottom) - 1));
        else
            bas = std::max(bas, rnd(r.Bottom));
    }
    return FormuleSous(std::move(Texte), bas, legende);
}

QSize TFeuilleCaryotype::EtendueFond() const
{
    const QRect cadre = Formule().Cadre();
    if (cadre.isEmpty())
        return {};
    return {cadre.right() + 1 + FMargeDroite, cadre.bottom() + 1 + FMargeBas};
}

void TFeuilleCaryotype::PeintFormule()
{
    formule_ = MontreFormule() ? FormuleDuCaryotype(*Caryotype) : std::string();
    if (formule_.empty() || LesMobiles.empty()) {
        if (calqueFormule_)
            Dessin->Image.DeleteLayer(calqueFormule_);
        return;
    }
    if (!calqueFormule_) {
        calqueFormule_ = Dessin->Image.AddLayer<TCalquePeint>();
        // Showing the mobiles again clears the layers, this one too.
        calqueFormule_->OnDestroy = [this](TCustomLayer *) { calqueFormule_ = nullptr; };
        // Painted where the line stands at each painting, as the sheet's picture paints it.
        calqueFormule_->Peinture = [this](TToile &Toile) { Formule().Peint(Toile); };
    }
    calqueFormule_->Changed();
    // In rows the sheet is framed on its drawings and the line afterwards; one row grows to hold it.
    if (EnRangees())
        return;
    const QSize etendue = EtendueFond();
    if (etendue.width() > LargeurImage())
        SetWidth(etendue.width() + 1);
    if (etendue.height() > HauteurImage())
        SetHeight(etendue.height());
}

} // namespace caryo
