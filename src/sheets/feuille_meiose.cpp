/*
 * Lays out a meiosis on one page: title and key of the bands, then bivalents, cells of both
 * divisions and gametes, or the gametes alone for a segregation. Montre stores the shared results
 * and Afficher rebuilds every drawing from them, each block starting at the height the previous
 * one returned. The mobiles point at the drawings and the drawings at the results, so they are
 * released in that order. A gamete opens in its own karyotype page by double click or menu, and
 * one dropped on another opens their zygote; the new page is handed the shared results to keep.
 */
#include "sheets/feuille_meiose.h"

#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "biology/meiosis_parent.h"
#include "drawing/band_legend.h"
#include "drawing/bivalent.h"
#include "drawing/karyotype_maps.h"
#include "drawing/meiosis_groups.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_support.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <map>

namespace caryo {

namespace {

// Texts marked where they are written (QT_TRANSLATE_NOOP), so that the translation tools find them.
QString Traduit(const char *Texte)
{
    // The context must be the same as in the QT_TRANSLATE_NOOP marks at the calls, or the
    // translation is not found and the source text is shown.
    return QCoreApplication::translate("TFeuilleMeiose", Texte);
}

constexpr Real HauteurMaxChromosome = 80; // pixels of the longest chromosome
constexpr std::int32_t LargeurChromatide = 5;
// Used both between neighbours in a row and between the wrapped rows of one block; EcartRangees
// separates the blocks.
constexpr Real EcartGroupes = 12;
constexpr Real EcartRangees = 14;

// Null for a missing chromosome or one without structure; the callers leave such a chromosome out
// of the drawing.
TStructureChromosome *PremiereStructure(const TChromosome *Chromosome)
{
    return Chromosome && Chromosome->NombreStructures() > 0 ? Chromosome->ListeStructures.front().get()
                                                            : nullptr;
}

// Chromatids without a structure are dropped, and null is returned when none is left, so callers
// must test the result before adding it to a group.
std::unique_ptr<TSchChromatides> DessinDesChromatides(const ChromosomeMeiose &Chromosome, Real Echelle)
{
    std::vector<TSchChromatides::Chromatide> chromatides;
    for (const ChromatideMeiose &c : Chromosome.Chromatides)
        if (TStructureChromosome *s = PremiereStructure(c.Chromosome))
            chromatides.push_back({s, c.Homologue});
    if (chromatides.empty())
        return nullptr;
    return std::make_unique<TSchChromatides>(chromatides, Echelle, LargeurChromatide);
}

// The rows of chromosomes a cell or a gamete may take: more would make a tall block of short rows.
constexpr std::size_t RangeesMax = 4;

} // namespace

MeioseDeLaPage::~MeioseDeLaPage()
{
    // The gametes refer to the recombinant chromatids and to the parent's chromosomes: they go first.
    Resultat.Gametes.clear();
    // The cells point at chromosomes as well, so they are emptied before the recombinant ones and
    // the parent are released.
    Resultat.MeioseI.clear();
    Resultat.MeioseII.clear();
    Resultat.Chromosomes.clear();
    Parent.reset();
}

// The chromosome list holds pointers, so the copy shares its chromosomes with the source. Whoever
// keeps the copy must also keep their owner alive, as OuvreGamete does with Garde.
std::unique_ptr<TCaryotype> CopieCaryotype(const TCaryotype &Caryotype)
{
    auto copie = std::make_unique<TCaryotype>();
    copie->Nom = Caryotype.Nom;
    copie->NomCourt = Caryotype.NomCourt;
    copie->FormuleChrom = Caryotype.FormuleChrom;
    copie->CaryoEspece = Caryotype.CaryoEspece;
    copie->Comparaison = Caryotype.Comparaison;
    copie->Espece = Caryotype.Espece;
    copie->EspeceDiploide = Caryotype.EspeceDiploide;
    copie->TypeDetSexe = Caryotype.TypeDetSexe;
    copie->ChromSexDet = Caryotype.ChromSexDet;
    copie->ListeChromosomes = Caryotype.ListeChromosomes;
    copie->Homologues = Caryotype.Homologues;
    return copie;
}

// Tells by content: neither a species karyotype nor a comparison, at least one chromosome, and not
// diploid.
bool EstGamete(const TCaryotype &Caryotype)
{
    return !Caryotype.CaryoEspece && !Caryotype.Comparaison && !Caryotype.ListeChromosomes.empty() &&
           !Caryotype.Diploide();
}

TFeuilleCaryotype *OuvreZygote(TScrollSupport &Support, const TCaryotype &Premier,
                               const std::vector<std::shared_ptr<const void>> &GardesPremier,
                               const TCaryotype &Second,
                               const std::vector<std::shared_ptr<const void>> &GardesSecond)
{
    std::unique_ptr<TCaryotype> zygote = Premier.FusionCaryotypes(Second);
    // Without a fused karyotype no page is created, and the caller gets null.
    if (!zygote)
        return nullptr;
    TFeuilleCaryotype *feuille = Support.NvFSchemaCaryo();
    // The owners behind both gametes are handed to the page before the zygote, so that the page
    // already holds them when it takes the karyotype. The two lists may name the same owner.
    for (const auto *gardes : {&GardesPremier, &GardesSecond})
        for (const auto &g : *gardes)
            feuille->Garde(g);
    feuille->PrendCaryotype(std::move(zygote));
    feuille->MLegende->setChecked(true);
    feuille->AjusteMenus();
    feuille->Afficher();
    Support.SetLaFeuilleActive(feuille);
    return feuille;
}

TFeuilleMeiose::TFeuilleMeiose(TScrollSupport *Support) : TScrollFeuille(Support)
{
    SorteFenetre = sfDessin;
    Derivee = true;
    RecadrageAuto = true;
    FAlignementMobiles = amNone;
    MenuGamete = new QMenu(Fond);
    MOuvrirGamete =
        MenuGamete->addAction(Traduit(QT_TRANSLATE_NOOP("TFeuilleMeiose", "Ouvrir le gamète dans une page")));
    // The number is read when the action is triggered, not when it is connected; the right click
    // below sets it just before the menu opens.
    QObject::connect(MOuvrirGamete, &QAction::triggered, Fond, [this] { OuvreGamete(gameteDuMenu_); });
    // Titles, cells and the key are not gametes, so a double click on them does nothing.
    FOnDblClick = [this](TScrollFeuille *) {
        if (const TSchGroupe *g = Groupe(GameteAuPoint(QPoint(X0, Y0))))
            OuvreGamete(g->Numero);
    };
    FOnMouseDown = [this](TScrollFeuille *, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int X, int Y,
                          TCustomLayer *) {
        if (Bouton != Qt::RightButton)
            return;
        if (const TSchGroupe *g = Groupe(GameteAuPoint(QPoint(X, Y)))) {
            gameteDuMenu_ = g->Numero;
            // popup returns at once, which is why the gamete's number is kept in a member rather
            // than passed along.
            MenuGamete->popup(QCursor::pos());
        }
    };
}

TFeuilleMeiose::~TFeuilleMeiose()
{
    // The mobiles show the drawings, which refer to the meiosis: in that order.
    RazMobiles();
    legende_.reset();
    dessins_.clear();
    donnees_.reset();
}

void TFeuilleMeiose::Montre(std::shared_ptr<MeioseDeLaPage> Donnees, const QString &Precision,
                            bool Segregation)
{
    // The old drawings go before the old results they point at. Afficher clears them again because
    // it can also be called on its own.
    RazMobiles();
    dessins_.clear();
    donnees_ = std::move(Donnees);
    precision_ = Precision;
    segregation_ = Segregation;
    Afficher();
}

// Titles and cells are TSchGroupe objects too; the Gamete pointer, set in ConstruitGametes alone,
// tells a gamete from them.
const TSchGroupe *TFeuilleMeiose::Groupe(const TDessinIndep *Mobile)
{
    const auto *groupe = Mobile ? dynamic_cast<const TSchGroupe *>(Mobile->ObjetRep) : nullptr;
    return groupe && groupe->Gamete ? groupe : nullptr;
}

std::vector<TDessinIndep *> TFeuilleMeiose::MobilesGametes() const
{
    std::vector<TDessinIndep *> gametes;
    for (const auto &m : LesMobiles)
        if (Groupe(m.get()))
            gametes.push_back(m.get());
    return gametes;
}

// Edges count as inside, and where two gametes overlap the first in the list is returned. Sauf
// leaves out the gamete being dragged, which would otherwise be found under the pointer itself.
TDessinIndep *TFeuilleMeiose::GameteAuPoint(QPoint Point, const TDessinIndep *Sauf) const
{
    for (const auto &m : LesMobiles) {
        if (m.get() == Sauf || !Groupe(m.get()) || !m->Cadre)
            continue;
        const TFloatRect r = m->Cadre->Location();
        if (r.Left <= Point.x() && Point.x() <= r.Right && r.Top <= Point.y() && Point.y() <= r.Bottom)
            return m.get();
    }
    return nullptr;
}

TFeuilleCaryotype *TFeuilleMeiose::OuvreGamete(std::size_t Numero)
{
    // A number kept from an earlier display may no longer exist, so it is checked against the
    // present results.
    if (!donnees_ || Numero >= donnees_->Resultat.Gametes.size())
        return nullptr;
    const TCaryotype &gamete = *donnees_->Resultat.Gametes[Numero].Caryotype;
    TFeuilleCaryotype *feuille = FParent->NvFSchemaCaryo();
    // The copied karyotype points at chromosomes of these results; holding them lets the new page
    // outlive this one.
    feuille->Garde(donnees_);
    feuille->PrendCaryotype(CopieCaryotype(gamete));
    // Its maps too, when its chromosomes have some: « Carte » shows a recombinant chromatid's loci by parent.
    const auto &chromosomes = feuille->Caryotype->ListeChromosomes;
    if (std::any_of(chromosomes.begin(), chromosomes.end(),
                    [](const TChromosome *c) { return c && c->NombreCartes() > 0; }))
        feuille->CarteCaryotype->AjusteSur(feuille->Caryotype);
    feuille->MLegende->setChecked(true);
    feuille->AjusteMenus();
    feuille->Afficher();
    FParent->SetLaFeuilleActive(feuille);
    return feuille;
}

// Sends the dropped mobile back to the place the layout gave it, whatever it was dropped on. If it
// is a gamete and the point lies on another one, their zygote is opened as well.
bool TFeuilleMeiose::MobilePose(TDessinIndep *Mobile, QPoint AuPoint)
{
    if (!Mobile)
        return false;
    const TSchGroupe *groupe = Groupe(Mobile);
    const TDessinIndep *cible = groupe ? GameteAuPoint(AuPoint, Mobile) : nullptr;
    const int i = LeNumero(Mobile);
    // places_ runs parallel to LesMobiles, so a mobile's number is also the index of its home
    // position.
    if (i >= 0 && static_cast<std::size_t>(i) < places_.size()) {
        Mobile->SetPosition(places_[static_cast<std::size_t>(i)]);
        Mobile->Dessine();
    }
    if (cible && donnees_) {
        const TCaryotype *premier = groupe->Gamete, *second = Groupe(cible)->Gamete;
        // Once the click that ends the drag has made this page the active one: the zygote's page then
        // becomes it. The meiosis, held by the call, outlives this page if it closes meanwhile.
        QTimer::singleShot(0, Fond, [support = FParent, donnees = donnees_, premier, second] {
            const std::vector<std::shared_ptr<const void>> gardes{donnees};
            OuvreZygote(*support, *premier, gardes, *second, gardes);
        });
    }
    return true;
}

// Every mobile of this sheet is added here, which keeps places_ in step with LesMobiles; one added
// elsewhere would send dropped drawings back to the wrong place.
void TFeuilleMeiose::Place(TObjKyx *Dessin, Real X, Real Y)
{
    AjouteMobile(Dessin);
    TDessinIndep *mobile = LesMobiles.back().get();
    const TFloatPoint p{static_cast<float>(X), static_cast<float>(Y)};
    mobile->SetPosition(p);
    mobile->Dessine();
    places_.push_back(p);
}

// The group is owned by dessins_ through a pointer of its own, so the returned address stays valid
// while the vector grows, until Afficher or Montre clears it.
TSchGroupe *TFeuilleMeiose::NouveauGroupe()
{
    auto groupe = std::make_unique<TSchGroupe>();
    TSchGroupe *g = groupe.get();
    dessins_.push_back(std::move(groupe));
    return g;
}

TSchGroupe *TFeuilleMeiose::Etiquette(const QString &Texte)
{
    TSchGroupe *g = NouveauGroupe();
    g->Lignes = {Texte.toStdString()};
    return g;
}

// Places the drawings from left to right in rows starting at Y and returns the bottom of the last
// row without a trailing gap. An empty list returns Y unchanged.
Real TFeuilleMeiose::PlaceEnRangees(const std::vector<TObjKyx *> &Dessins, Real Y)
{
    if (Dessins.empty())
        return Y;
    std::vector<Real> largeurs;
    for (TObjKyx *d : Dessins) {
        Real l = 0, h = 0;
        d->EvalueFixeTaille(l, h);
        largeurs.push_back(l);
    }
    // As many as fit in the width, then the rows evened out: four gametes stand two and two rather than
    // three and one.
    const Real disponible = LargeurMise() - FMargeGauche - FMargeDroite;
    std::size_t parRangee = 0;
    for (Real x = 0; parRangee < Dessins.size(); ++parRangee) {
        x += largeurs[parRangee] + (parRangee > 0 ? EcartGroupes : 0);
        // The first drawing is accepted even when wider than the sheet, so the count is at least 1
        // and the divisions below cannot be by zero.
        if (x > disponible && parRangee > 0)
            break;
    }
    // Both divisions round up. With four drawings 200 wide and 700 available, three fit (624),
    // which makes 2 rows, and 4 over 2 rows gives 2 per row.
    const std::size_t rangees = (Dessins.size() + parRangee - 1) / parRangee;
    parRangee = (Dessins.size() + rangees - 1) / rangees;
    Real y = Y;
    for (std::size_t debut = 0; debut < Dessins.size(); debut += parRangee) {
        Real x = FMargeGauche, bas = y;
        for (std::size_t i = debut; i < std::min(Dessins.size(), debut + parRangee); ++i) {
            Place(Dessins[i], x, y);
            x += largeurs[i] + EcartGroupes;
            bas = std::max<Real>(bas, y + Dessins[i]->Hauteur());
        }
        y = bas + EcartGroupes;
    }
    return y - EcartGroupes;
}

// Picks the number of columns inside each group so that as many groups as possible stand side by
// side. The groups themselves are modified, and must already hold their elements because the
// columns are derived from their count.
void TFeuilleMeiose::DisposeEnBlocs(const std::vector<TSchGroupe *> &Groupes) const
{
    if (Groupes.empty())
        return;
    const Real disponible = LargeurMise() - FMargeGauche - FMargeDroite;
    // Side by side: four (or all, when fewer), else fewer; for each, the fewest rows that hold them. A count
    // that the rows, evened out, would not keep is passed over (six gametes stand three and three).
    const std::size_t nombre = Groupes.size();
    for (std::size_t cote = std::min<std::size_t>(nombre, 4); cote >= 1; --cote) {
        const std::size_t rangees = (nombre + cote - 1) / cote;
        // Applies the same rounding as PlaceEnRangees. For five groups, 4 side by side would need
        // 2 rows, which even out to 3, so 4 is skipped and 3 is tried.
        if (cote > 1 && (nombre + rangees - 1) / rangees != cote)
            continue;
        for (std::size_t lignes = 2; lignes <= RangeesMax; ++lignes) {
            Real plusLarge = 0;
            for (TSchGroupe *g : Groupes) {
                // Rounded up so that the elements fit in the given rows: 23 of them take 12
                // columns in 2 rows, 8 in 3 and 6 in 4.
                g->Colonnes = std::max<std::size_t>(1, (g->NombreElements() + lignes - 1) / lignes);
                Real l = 0, h = 0;
                g->EvalueFixeTaille(l, h);
                plusLarge = std::max(plusLarge, l);
            }
            // The widest group stands for all, so any of them can share a row. If no trial fits,
            // the groups keep the columns of the last one, a single group across with RangeesMax
            // rows.
            if (static_cast<Real>(cote) * plusLarge + static_cast<Real>(cote - 1) * EcartGroupes <=
                disponible)
                return;
        }
    }
}

Real TFeuilleMeiose::EchelleCommune() const
{
    // One scale for every drawing of the page, the parent's longest chromosome HauteurMaxChromosome long.
    Real plusLong = 0;
    auto mesure = [&](const TCaryotype *k) {
        if (!k)
            return;
        for (const TChromosome *c : k->ListeChromosomes)
            if (const TStructureChromosome *s = PremiereStructure(c))
                plusLong = std::max(plusLong, s->Taille);
    };
    mesure(donnees_->Parent.get());
    // The gametes are measured too, as a rearranged chromosome can be longer than any of the
    // parent's; the longest of all sets the scale.
    for (const GameteMeiose &g : donnees_->Resultat.Gametes)
        mesure(g.Caryotype.get());
    // A longest size of 160 gives 80 / 160 = 0.5. With nothing to measure the scale is 1, which
    // avoids a division by zero.
    return plusLong > 0 ? HauteurMaxChromosome / plusLong : 1;
}

void TFeuilleMeiose::ConstruitMeiose(Real &Y, Real Echelle, Real BasLegende)
{
    const TCaryotype &parent = *donnees_->Parent;
    const ResultatMeiose &r = donnees_->Resultat;
    // The chiasmata of each bivalent, as the first division's cells keep them.
    std::map<std::string, std::vector<Real>> chiasmas;
    for (const CelluleMeiose &cellule : r.MeioseI)
        for (const ChromosomeMeiose &c : cellule.Chromosomes)
            if (!c.Chiasmas.empty() && !c.Chromatides.empty() && c.Chromatides.front().Chromosome)
                chiasmas.emplace(PaireDeMeiose(c.Chromatides.front().Chromosome->Nom), c.Chiasmas);

    TSchGroupe *titreI = Etiquette(Traduit(QT_TRANSLATE_NOOP("TFeuilleMeiose", "Méiose I")));
    Y = PlaceEnRangees({titreI}, Y) + 4;
    TSchGroupe *bivalents = NouveauGroupe();
    // Narrowed by the key's width, because this block alone stands beside the key; Afficher must
    // have set largeurLegende_ before.
    bivalents->LargeurMax = LargeurMise() - FMargeGauche - FMargeDroite - largeurLegende_ - EcartGroupes;
    const std::vector<char> marques = MarquesDuParent(parent);
    for (const PaireDuParent &paire : PairesDuParent(parent)) {
        std::vector<std::size_t> indices = paire.Indices;
        // The father's member first, on the left.
        std::stable_sort(indices.begin(), indices.end(), [&](std::size_t a, std::size_t b) {
            return (marques[a] == 'a') > (marques[b] == 'a');
        });
        if (indices.size() == 2) {
            TStructureChromosome *pere = PremiereStructure(parent.ListeChromosomes[indices[0]]);
            TStructureChromosome *mere = PremiereStructure(parent.ListeChromosomes[indices[1]]);
            // If either member lacks a structure, the pair falls through to the loop below, which
            // still draws the one that has one.
            if (pere && mere) {
                auto bivalent = std::make_unique<TSchBivalent>(pere, mere);
                bivalent->SetEchelle(Echelle);
                bivalent->SetLargeurChromatide(LargeurChromatide);
                bivalent->Dyade(0).SetHomologue(marques[indices[0]]);
                bivalent->Dyade(1).SetHomologue(marques[indices[1]]);
                if (auto it = chiasmas.find(paire.Nom); it != chiasmas.end())
                    bivalent->Chiasmas = it->second;
                bivalents->Ajoute(std::move(bivalent));
                continue;
            }
        }
        // A member alone (a male's X and Y stand as a bivalent; a trisomy's third copy, a marker do not).
        for (std::size_t i : indices) {
            ChromosomeMeiose dyade;
            // The same chromosome is entered twice, as two identical sister chromatids with the
            // same mark.
            dyade.Chromatides.assign(2, {parent.ListeChromosomes[i], marques[i]});
            if (auto d = DessinDesChromatides(dyade, Echelle))
                bivalents->Ajoute(std::move(d));
        }
    }
    // The rows that follow use the full width, so they must start below the key: bivalents ending
    // at 180 give 194 with the gap, but a key reaching 250 pushes the next row to 250.
    Y = std::max(PlaceEnRangees({bivalents}, Y) + EcartRangees, BasLegende);

    auto cellules = [&](const std::vector<CelluleMeiose> &Liste) {
        std::vector<TSchGroupe *> groupes;
        for (const CelluleMeiose &cellule : Liste) {
            TSchGroupe *g = NouveauGroupe();
            g->Contour = true;
            for (const ChromosomeMeiose &c : cellule.Chromosomes)
                if (auto d = DessinDesChromatides(c, Echelle))
                    g->Ajoute(std::move(d));
            groupes.push_back(g);
        }
        // Called once every cell is filled, since the number of columns depends on the number of
        // drawings.
        DisposeEnBlocs(groupes);
        return std::vector<TObjKyx *>(groupes.begin(), groupes.end());
    };
    Y = PlaceEnRangees(cellules(r.MeioseI), Y) + EcartRangees;
    TSchGroupe *titreII = Etiquette(Traduit(QT_TRANSLATE_NOOP("TFeuilleMeiose", "Méiose II")));
    Y = PlaceEnRangees({titreII}, Y) + 4;
    Y = PlaceEnRangees(cellules(r.MeioseII), Y) + EcartRangees;
    TSchGroupe *titreGametes = Etiquette(Traduit(QT_TRANSLATE_NOOP("TFeuilleMeiose", "Gamètes")));
    // This heading is placed here and not in ConstruitGametes, so a segregation page goes without
    // it.
    Y = PlaceEnRangees({titreGametes}, Y) + 4;
}

void TFeuilleMeiose::ConstruitGametes(Real &Y, Real Echelle)
{
    std::vector<TSchGroupe *> gametes;
    const std::vector<GameteMeiose> &liste = donnees_->Resultat.Gametes;
    for (std::size_t n = 0; n < liste.size(); ++n) {
        const GameteMeiose &gamete = liste[n];
        TSchGroupe *g = NouveauGroupe();
        g->Contour = true;
        // This pointer makes the group a gamete for Groupe, and with it for clicks, menu and
        // drops; Numero is the index that OuvreGamete expects.
        g->Gamete = gamete.Caryotype.get();
        g->Numero = n;
        g->Nom = gamete.Caryotype->Nom;
        g->Lignes = {gamete.Formule};
        // A derivative's long name would spread a column of every row of the block.
        g->ColonnesAlignees = !segregation_;
        // The mode is inserted after translation, so the translated text must keep its %1.
        if (segregation_)
            g->Lignes.push_back((gamete.Equilibre
                                     ? Traduit(QT_TRANSLATE_NOOP("TFeuilleMeiose", "%1, équilibré"))
                                     : Traduit(QT_TRANSLATE_NOOP("TFeuilleMeiose", "%1, déséquilibré")))
                                    .arg(QString::fromStdString(gamete.Mode))
                                    .toStdString());
        const TCaryotype &k = *gamete.Caryotype;
        for (std::size_t i = 0; i < k.ListeChromosomes.size(); ++i) {
            ChromosomeMeiose c;
            // A gamete's chromosome has a single chromatid, against two for the dyades of the
            // parent.
            c.Chromatides.push_back({k.ListeChromosomes[i], k.Homologue(i)});
            if (auto d = DessinDesChromatides(c, Echelle))
                g->Ajoute(std::move(d));
        }
        gametes.push_back(g);
    }
    DisposeEnBlocs(gametes);
    Y = PlaceEnRangees(std::vector<TObjKyx *>(gametes.begin(), gametes.end()), Y);
}

void TFeuilleMeiose::Afficher()
{
    // Everything is rebuilt at each display: mobiles first, then their places and the drawings
    // they showed. Without results the page is left with no drawings.
    RazMobiles();
    places_.clear();
    dessins_.clear();
    if (!donnees_ || !donnees_->Parent)
        return;
    // The sheet's width on the strip, less the room of the vertical scroll bar that a tall page brings.
    largeurMise_ = LargeurPourLaZone(FParent->PanelFond->width() - FParent->BarreV->sizeHint().width() - 1);
    const Real echelle = EchelleCommune();
    TSchGroupe *titre = NouveauGroupe();
    titre->FonteTitre = TFonte{"Arial", 12, true};
    titre->FonteMini = TFonte{"Arial", 9};
    titre->Lignes = {Titre.toStdString()};
    if (!precision_.isEmpty())
        titre->Lignes.push_back(precision_.toStdString());
    Real y = PlaceEnRangees({titre}, FMargeHaut);

    // The key of the bands, with the marks of the members and, after crossing-over, the stretches of the
    // recombinant chromatids, at the top right beside the title; the bivalents stand beside it, the other
    // rows under both.
    if (!legende_)
        legende_ = std::make_unique<TLegendeBandes>();
    // The options come before the measurement, as they decide what the key contains and therefore
    // how large it is.
    legende_->SetHomologues(true);
    legende_->SetRecombinants(!donnees_->Resultat.Chromosomes.empty());
    bool jonctions = false;
    for (const GameteMeiose &g : donnees_->Resultat.Gametes)
        for (const TChromosome *c : g.Caryotype->ListeChromosomes)
            if (const TStructureChromosome *s = PremiereStructure(c))
                jonctions = jonctions || !s->Jonctions.empty();
    legende_->SetJonctions(jonctions);
    Real l = 0, h = 0;
    legende_->EvalueFixeTaille(l, h);
    // On a sheet narrower than the key, the key starts at the left margin instead of going off the
    // left side.
    Place(legende_.get(), std::max<Real>(FMargeGauche, LargeurMise() - FMargeDroite - l), FMargeHaut);
    const Real basLegende = FMargeHaut + h + EcartRangees;
    // In a segregation the gametes come next and use the full width, so they start below both
    // title and key. Otherwise the bivalents start under the title, and ConstruitMeiose clears the
    // key after them.
    if (segregation_)
        y = std::max<Real>(y, basLegende);
    else
        y += EcartRangees;
    // Must be stored before ConstruitMeiose, which subtracts it from the room for the bivalents.
    largeurLegende_ = l;

    if (!segregation_)
        ConstruitMeiose(y, echelle, basLegende);
    ConstruitGametes(y, echelle);

    // Comes after the last placement, when all the drawings are in position.
    Cadre(true);
    Bitmap().Changed();
    Dessin->show();
    Dessin->update();
}

} // namespace caryo
