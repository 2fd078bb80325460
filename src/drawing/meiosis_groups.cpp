#include "drawing/meiosis_groups.h"

#include "biology/chromosome.h"
#include "drawing/canvas.h"
#include "drawing/shape_geometry.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace caryo {

TSchChromatides::TSchChromatides(const std::vector<Chromatide> &Chromatides, Real Echelle,
                                 std::int32_t LargeurChromatide)
{
    for (const Chromatide &c : Chromatides) {
        auto dessin = TSchChromosome::CreeAvec(c.Structure);
        if (c.Structure) {
            dessin->Chromosome = c.Structure->Chromosome;
            dessin->Nom = dessin->Chromosome ? dessin->Chromosome->Nom : c.Structure->Nom;
        }
        dessin->Echelle = Echelle;
        dessin->SetLargeurChromatide(LargeurChromatide);
        dessin->SetDeuxChromatides(false);
        // One mark for the chromosome: a sister of the same member does not repeat it.
        const bool memeMembre = !chromatides_.empty() && Chromatides.front().Homologue == c.Homologue;
        dessin->SetHomologue(memeMembre ? 0 : c.Homologue);
        // A sister keeps the room of the name written over the first, so that both start at one height.
        if (!chromatides_.empty())
            dessin->SetNomCache(true);
        chromatides_.push_back(std::move(dessin));
    }
    if (!chromatides_.empty())
        Nom = chromatides_.front()->Nom;
}

void TSchChromatides::EvalueFixeTaille(Real &Larg, Real &Haut)
{
    gauches_.clear();
    Real x = 0, haut = 0, droite = 0;
    for (const auto &c : chromatides_) {
        Real l = 0, h = 0;
        c->EvalueFixeTaille(l, h);
        gauches_.push_back(x);
        // The first's name and mark may reach beyond its sisters.
        droite = std::max<Real>(droite, x + c->GetLargeur());
        // The next sister beside this one's bands, not beside its name.
        x += c->LargeurChromatide() + (c->Recombinant() ? TSchChromosome::LargeurOrigines : 0) +
             (c->AvecJonctions() ? 2 * TSchChromosome::DebordJonction : 0) + EcartSoeurs;
        haut = std::max<Real>(haut, c->GetHauteur());
    }
    Larg = droite;
    Haut = haut;
    FLargeur = static_cast<float>(Larg);
    FHauteur = static_cast<float>(Haut);
}

void TSchChromatides::Dessines(TToile &LeBitmap, TFloatPoint AuPoint)
{
    Real l = 0, h = 0;
    EvalueFixeTaille(l, h);
    LeBitmap.BeginUpdate();
    for (std::size_t i = 0; i < chromatides_.size(); ++i)
        chromatides_[i]->Dessines(LeBitmap, {AuPoint.X + static_cast<float>(gauches_[i]), AuPoint.Y});
    LeBitmap.EndUpdate();
}

std::string TSchChromatides::Designe(TFloatPoint Point)
{
    Real l = 0, h = 0;
    EvalueFixeTaille(l, h);
    // The last chromatid that starts left of the point.
    for (std::size_t i = chromatides_.size(); i-- > 0;)
        if (Point.X >= gauches_[i])
            return chromatides_[i]->Designe({Point.X - static_cast<float>(gauches_[i]), Point.Y});
    return {};
}

TSchGroupe::TSchGroupe()
{
    FonteTitre = TFonte{"Arial", 9, true};
    FonteMini = TFonte{"Arial", 8};
}

Real TSchGroupe::HauteurTitre() const
{
    Real h = 0;
    for (std::size_t i = 0; i < Lignes.size(); ++i)
        h += HauteurTexte(Lignes[i].empty() ? "Pp" : Lignes[i], i == 0 ? FonteTitre : FonteMini) + 2;
    return Lignes.empty() ? 0 : h + 4;
}

void TSchGroupe::Place()
{
    positions_.clear();
    const Real marge = Contour ? Marge : 0;
    Real pas = 0;
    for (const auto &e : elements_) {
        Real l = 0, h = 0;
        e->EvalueFixeTaille(l, h);
        pas = std::max<Real>(pas, e->GetLargeur());
    }
    // In a grid of Colonnes every column is as wide as its widest drawing, every row as high as its
    // highest: a cell's or a gamete's chromosomes stand in rows, their tops and their columns aligned, and
    // one long name widens its own column only. In one free row each drawing takes its own width.
    // Within LargeurMax, the columns all as wide as the widest drawing (the bivalents, well apart), and the
    // rows evened out rather than a short last one.
    std::size_t colonnes = Colonnes;
    const bool uniforme = colonnes == 0 && LargeurMax > 0 && !elements_.empty();
    if (uniforme) {
        colonnes = std::max<std::size_t>(
            1, static_cast<std::size_t>((LargeurMax - 2 * marge + Ecart) / (pas + Ecart)));
        const std::size_t rangees = (elements_.size() + colonnes - 1) / colonnes;
        colonnes = (elements_.size() + rangees - 1) / rangees;
    }
    const bool grille = colonnes > 0;
    if (!grille)
        colonnes = std::max<std::size_t>(elements_.size(), 1);
    std::vector<Real> hauteurs((elements_.size() + colonnes - 1) / colonnes, 0);
    std::vector<Real> largeurs(colonnes, 0);
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        hauteurs[i / colonnes] = std::max<Real>(hauteurs[i / colonnes], elements_[i]->GetHauteur());
        largeurs[i % colonnes] =
            uniforme ? pas : std::max<Real>(largeurs[i % colonnes], elements_[i]->GetLargeur());
    }
    Real largeurTitre = 0;
    for (std::size_t i = 0; i < Lignes.size(); ++i)
        largeurTitre =
            std::max<Real>(largeurTitre, LongueurTexte(Lignes[i], i == 0 ? FonteTitre : FonteMini));
    Real y = marge + HauteurTitre();
    Real droite = marge + largeurTitre, bas = y;
    for (std::size_t rang = 0; rang < hauteurs.size(); ++rang) {
        Real x = marge;
        for (std::size_t c = 0; c < colonnes && rang * colonnes + c < elements_.size(); ++c) {
            const TObjKyx &e = *elements_[rang * colonnes + c];
            positions_.push_back({static_cast<float>(x), static_cast<float>(y)});
            droite = std::max<Real>(droite, x + e.GetLargeur());
            x += (grille && ColonnesAlignees ? largeurs[c] : e.GetLargeur()) + Ecart;
        }
        bas = y + hauteurs[rang];
        y = bas + Ecart * 2;
    }
    FLargeur = static_cast<float>(std::ceil(droite + marge));
    FHauteur = static_cast<float>(std::ceil(bas + marge));
}

TFloatPoint TSchGroupe::PositionElement(std::size_t Indice)
{
    Place();
    return positions_.at(Indice);
}

void TSchGroupe::EvalueFixeTaille(Real &Larg, Real &Haut)
{
    Place();
    Larg = FLargeur;
    Haut = FHauteur;
}

void TSchGroupe::Dessines(TToile &LeBitmap, TFloatPoint AuPoint)
{
    Place();
    LeBitmap.BeginUpdate();
    if (Contour) {
        if (QPainter *p = LeBitmap.Peintre()) {
            p->save();
            p->setRenderHint(QPainter::Antialiasing, true);
            p->setBrush(Qt::NoBrush);
            p->setPen(QPen(VersQColor(CouleurContour), 1.5));
            const QRectF cadre(AuPoint.X + 1, AuPoint.Y + 1, FLargeur - 2, FHauteur - 2);
            const qreal rayon = std::min<qreal>(14, std::min(cadre.width(), cadre.height()) / 4);
            p->drawRoundedRect(cadre, rayon, rayon);
            p->restore();
            LeBitmap.Changed();
        }
    }
    const TFonte fonteGardee = LeBitmap.Font;
    const Real marge = Contour ? Marge : 0;
    Real y = AuPoint.Y + marge;
    for (std::size_t i = 0; i < Lignes.size(); ++i) {
        LeBitmap.Font = i == 0 ? FonteTitre : FonteMini;
        LeBitmap.Textout(rnd(AuPoint.X + marge), rnd(y), Lignes[i]);
        y += HauteurTexte(Lignes[i].empty() ? "Pp" : Lignes[i], LeBitmap.Font) + 2;
    }
    LeBitmap.Font = fonteGardee;
    for (std::size_t i = 0; i < elements_.size(); ++i)
        elements_[i]->Dessines(LeBitmap, {AuPoint.X + positions_[i].X, AuPoint.Y + positions_[i].Y});
    LeBitmap.EndUpdate();
}

std::string TSchGroupe::Designe(TFloatPoint Point)
{
    Place();
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const TFloatPoint p = positions_[i];
        TObjKyx &e = *elements_[i];
        if (Point.X >= p.X && Point.X <= p.X + e.Largeur() && Point.Y >= p.Y && Point.Y <= p.Y + e.Hauteur())
            return e.Designe({Point.X - p.X, Point.Y - p.Y});
    }
    if (!Lignes.empty() && Point.Y < (Contour ? Marge : 0) + HauteurTitre())
        return Lignes.front();
    return {};
}

} // namespace caryo
