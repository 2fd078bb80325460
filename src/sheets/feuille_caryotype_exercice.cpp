// The classification exercise of a karyotype sheet: its menu entries and instructions, the place a
// chromosome dropped takes, the check and its frames, the worksheet and the answer key.
#include "biology/iscn/karyotype_formula.h"
#include "biology/karyogram_groups.h"
#include "biology/karyotype.h"
#include "drawing/bitmap32.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/classing_exercise.h"
#include "drawing/karyogram_label.h"
#include "drawing/karyogram_rows.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/karyotype_picture.h"
#include "drawing/painted_layer.h"
#include "drawing/picture_files.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/layered_image_widget.h"
#include "sheets/move_watcher.h"
#include "sheets/scroll_support.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <algorithm>
#include <chrono>
#include <limits>

namespace caryo {

namespace {

// Keeps the low 32 bits of the clock's tick count, the part that changes fastest, so an exercise
// started or reshuffled a moment later gets another seed.
std::uint32_t GraineHorloge()
{
    return static_cast<std::uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

// How far a point lies from a rectangle, squared; 0 inside.
float Eloignement(const TFloatRect &R, QPoint P)
{
    const float x = static_cast<float>(P.x()), y = static_cast<float>(P.y());
    // At most one of the two differences is positive. With Left 10 and Right 30, x = 4 gives 6, x
    // = 35 gives 5 and x = 20 gives 0. The distance stays squared because callers only compare it.
    const float dx = std::max({R.Left - x, 0.0f, x - R.Right});
    const float dy = std::max({R.Top - y, 0.0f, y - R.Bottom});
    return dx * dx + dy * dy;
}

// A mobile without an ObjetRep counts as no label, since dynamic_cast of a null pointer yields
// null.
bool EstEtiquette(const TDessinIndep &Mobile)
{
    return dynamic_cast<const TEtiquetteRangee *>(Mobile.ObjetRep) != nullptr;
}

} // namespace

void TFeuilleCaryotype::ConstruitMenusExercice()
{
    MAffichage->addSeparator();
    MExercice = MAffichage->addAction(QStringLiteral("Exercice de classement"));
    // Fond is the context object of these connections: they end with it, so no entry calls into
    // the sheet once Fond is destroyed.
    QObject::connect(MExercice, &QAction::triggered, Fond, [this] { ExerciceClick(); });
    MVerifier = MAffichage->addAction(QStringLiteral("Vérifier"));
    QObject::connect(MVerifier, &QAction::triggered, Fond, [this] { VerifierClick(); });
    MSolution = MAffichage->addAction(QStringLiteral("Solution"));
    QObject::connect(MSolution, &QAction::triggered, Fond, [this] { SolutionClick(); });
    MRecommencer = MAffichage->addAction(QStringLiteral("Recommencer"));
    QObject::connect(MRecommencer, &QAction::triggered, Fond, [this] { RecommencerClick(); });
    // Has to come after MVerifier is created: the formula exercise inserts its own entry before
    // that one, and appends "Terminer" after "Recommencer".
    ConstruitMenusExerciceFormule();
}

void TFeuilleCaryotype::AjusteMenusExercice()
{
    // Any karyotype drawn as ideograms, a fusion's too (a trisomy is one).
    const bool possible = FTypeRep == rcSchema && Caryotype && Schema() && Schema()->NombreChromosomes() > 0;
    // One exercise at a time; "Vérifier" and "Solution" serve the one running, the formula's until solved.
    MExercice->setVisible(possible && !exercice_ && !exerciceFormule_);
    // A solved formula exercise still exists but hides nothing any more, so these two entries go
    // while "Recommencer", which tests exerciceFormule_ alone, stays.
    const bool aVerifier = exercice_ || FormuleCachee();
    for (QAction *a : {MVerifier, MSolution})
        a->setVisible(possible && aVerifier);
    MRecommencer->setVisible(possible && (exercice_ || exerciceFormule_));
    MontreConsigne();
    AjusteMenusExerciceFormule();
}

void TFeuilleCaryotype::MontreConsigne()
{
    // Leaving the ideogram view hides the instructions without ending the exercise; coming back
    // shows them again.
    const bool montree = exercice_ && FTypeRep == rcSchema;
    if (!consigne_) {
        if (!montree)
            return;
        consigne_ =
            new QLabel(QCoreApplication::translate("TFeuilleCaryotype",
                                                   "Glissez chaque chromosome à sa place, double-cliquez "
                                                   "sur un chromosome pour le retourner, puis « Vérifier » "
                                                   "(menu Affichage)."),
                       Fond);
        consigne_->setObjectName(QStringLiteral("Consigne"));
        consigne_->setContentsMargins(FMargeGauche, 4, FMargeDroite, 4);
        // Hidden explicitly, so that showing Fond does not show the label by itself and
        // BasculeLigne finds a hidden line to bring in.
        consigne_->hide();
        SuitLesDeplacementsDe(consigne_, &TFeuilleCaryotype::PlaceConsigne);
    }
    BasculeLigne(consigne_, montree, &TFeuilleCaryotype::PlaceConsigne);
}

void TFeuilleCaryotype::SuitLesDeplacementsDe(QWidget *Ligne, void (TFeuilleCaryotype::*Place)())
{
    // The line stays in sight when the strip scrolls along a sheet wider than the window.
    auto *suivi = new SuitLesDeplacements(Ligne, [this, Place] { (this->*Place)(); });
    // Both widgets are watched because the line's left edge is computed from Support->x() and
    // Fond->x() together.
    Support->installEventFilter(suivi);
    Fond->installEventFilter(suivi);
}

// Returns true only when the line's visibility really changed, which lets the formula line take
// the focus when it appears and not at each menu update.
bool TFeuilleCaryotype::BasculeLigne(QWidget *Ligne, bool Montree, void (TFeuilleCaryotype::*Place)())
{
    // A hidden line that should be hidden (true against false) or a shown one that should be shown
    // (false against true) needs nothing, and the image is not placed again for it. isHidden()
    // tells the line's own state even while the window is not on screen.
    if (Ligne->isHidden() != Montree)
        return false;
    // The sheet's panel over the image: the image is placed and sized under it.
    if (Montree)
        PanelChoix = Ligne;
    // The order counts: the Place methods return at once on a hidden line, and the line needs its
    // geometry before the image is placed under it.
    Ligne->setVisible(Montree);
    (this->*Place)();
    PlaceImage(0);
    Cadre(true);
    return true;
}

void TFeuilleCaryotype::PlaceConsigne()
{
    if (!consigne_ || consigne_->isHidden())
        return;
    // Over the part of the sheet the window shows, its whole text however narrow that part.
    const int largeur = std::max(LargeurDispo(), consigne_->sizeHint().width());
    const int gauche = std::clamp(-Support->x() - Fond->x(), 0, std::max(0, Fond->width() - largeur));
    consigne_->setGeometry(gauche, 0, largeur, consigne_->sizeHint().height());
}

void TFeuilleCaryotype::AnnonceChangement()
{
    // Only a sheet that is already the active one is set again, so a change in another sheet does
    // not bring that sheet forward.
    if (FParent && FParent->LaFeuilleActive() == this)
        FParent->SetLaFeuilleActive(this);
}

void TFeuilleCaryotype::ExerciceClick()
{
    if (FTypeRep != rcSchema || !Schema() || Schema()->NombreChromosomes() == 0 || exerciceFormule_)
        return;
    // An exercise already running is replaced by a new one with a new seed. It is set before the
    // menus are adjusted, since their visibility depends on it.
    exercice_ = std::make_unique<ExerciceClassement>(*Schema(), GraineHorloge());
    AjusteMenus();
    Afficher();
    // "Classer" would give the answer: the window takes it away.
    AnnonceChangement();
}

void TFeuilleCaryotype::VerifierClick()
{
    // The menu entry, the button of the formula line and the Enter key in its field all come here,
    // so the running exercise decides which check is made.
    if (exerciceFormule_) {
        VerifierFormuleClick();
        return;
    }
    if (!exercice_ || FTypeRep != rcSchema)
        return;
    // Verifie() has to come before PeintVerification(), which removes the frames as long as the
    // exercise is not checked.
    const int justes = exercice_->Verifie();
    const int places = exercice_->NombrePlaces();
    PeintVerification();
    Dessin->update();
    AfficheInfos(QString::fromStdString(justes == places ? ExerciceClassement::Bravo(places)
                                                         : ExerciceClassement::Bilan(justes, places)));
}

void TFeuilleCaryotype::SolutionClick()
{
    if (exerciceFormule_) {
        SolutionFormuleClick();
        return;
    }
    if (!exercice_)
        return;
    // The solution is asked of the exercise while it still exists; only then is it dropped, which
    // lets the menus offer a new one and the formula be written again.
    exercice_->Solution();
    exercice_.reset();
    AjusteMenus();
    Afficher();
    AnnonceChangement();
}

void TFeuilleCaryotype::RecommencerClick()
{
    if (exerciceFormule_) {
        RecommencerFormuleClick();
        return;
    }
    if (!exercice_)
        return;
    // The same exercise goes on with another shuffle, so the menus and the window's commands need
    // no update, unlike at its start and end.
    exercice_->Melange(GraineHorloge());
    Afficher();
}

bool TFeuilleCaryotype::MobilePose(TDessinIndep *Mobile, QPoint AuPoint)
{
    if (!exercice_ || !Mobile || !Mobile->Cadre || FTypeRep != rcSchema)
        return false;
    // Place i is the mobile at index i. LesMobiles may also hold row labels or a key, and the
    // smaller count keeps the index inside both lists.
    const int n = std::min(exercice_->NombrePlaces(), NombreMobiles());
    const int depuis = LeNumero(Mobile);
    // Only chromosomes take places; a click (a double click turns a chromosome) moves nothing.
    if (depuis < 0 || depuis >= n || Mobile->Cadre->Location() == PositionDepart)
        return false;
    // The place under the pointer, or the nearest: the dragged chromosome's own is where it started.
    int cible = depuis;
    float plusPres = std::numeric_limits<float>::max();
    for (int j = 0; j < n; ++j) {
        const TDessinIndep *m = LesMobiles[static_cast<std::size_t>(j)].get();
        // The dragged mobile's Location() is where it was dropped, right under the pointer, and
        // would win nearly every time; its starting rectangle stands for its place instead.
        const float d = Eloignement(j == depuis ? PositionDepart : m->Cadre->Location(), AuPoint);
        // The strict comparison keeps the first of two places equally far. A point inside a place
        // is at distance 0, which no other place can beat.
        if (d < plusPres) {
            plusPres = d;
            cible = j;
        }
    }
    // Also reached when the nearest place is the chromosome's own: cible is then depuis, the
    // exchange is with itself, and the drop still counts as handled.
    exercice_->Echange(depuis, cible);
    Afficher();
    return true;
}

// Gives the rectangles in the order of the places, so that entry i goes with entry i of
// Resultats() when the frames are painted. Empty when no classification exercise runs.
std::vector<QRect> TFeuilleCaryotype::PlacesExercice() const
{
    std::vector<QRect> places;
    const int n = exercice_ ? std::min(exercice_->NombrePlaces(), NombreMobiles()) : 0;
    for (int i = 0; i < n; ++i) {
        const TDessinIndep *m = LesMobiles[static_cast<std::size_t>(i)].get();
        const TFloatPoint p = m->GetPosition();
        places.emplace_back(rnd(p.X), rnd(p.Y), m->Bitmap->Width(), m->Bitmap->Height());
    }
    return places;
}

void TFeuilleCaryotype::PeintVerification()
{
    // Also serves to take the frames away: with no exercise, none checked or another view, the
    // layer is deleted, and its OnDestroy sets the pointer back to null.
    if (!exercice_ || !exercice_->Verifiee() || FTypeRep != rcSchema) {
        if (calqueVerification_)
            Dessin->Image.DeleteLayer(calqueVerification_);
        return;
    }
    if (!calqueVerification_) {
        calqueVerification_ = Dessin->Image.AddLayer<TCalquePeint>();
        // Showing the mobiles again clears the layers, this one too.
        calqueVerification_->OnDestroy = [this](TCustomLayer *) { calqueVerification_ = nullptr; };
    }
    // The layer is kept from one check to the next and only its painting is replaced. Places and
    // results are copied, so the frames show the state at this call until the method runs again.
    calqueVerification_->Peinture = [places = PlacesExercice(),
                                     justes = exercice_->Resultats()](TToile &Toile) {
        ExerciceClassement::PeintCadres(Toile, places, justes);
    };
    calqueVerification_->Changed();
}

void TFeuilleCaryotype::AjouteDessus(ImageFeuille &Image) const
{
    // The formula and the frames never come together: Formule() is empty while a classification
    // exercise exists, and the frames need one.
    if (const LigneFormule formule = Formule(); !formule.Texte.empty())
        Image.Ajoute([formule](TToile &Toile) { formule.Peint(Toile); });
    if (!exercice_ || !exercice_->Verifiee() || FTypeRep != rcSchema)
        return;
    Image.Ajoute([places = PlacesExercice(), justes = exercice_->Resultats()](TToile &Toile) {
        ExerciceClassement::PeintCadres(Toile, places, justes);
    });
}

QString TFeuilleCaryotype::TexteAuPointExercice(QPoint Point, TCustomLayer *Layer)
{
    // A chromosome's bands would name it.
    const TDessinIndep *mobile = LeMobile(Layer);
    // Only chromosomes get the neutral text; other mobiles keep the usual one.
    if (mobile && dynamic_cast<const TSchChromosome *>(mobile->ObjetRep))
        return QCoreApplication::translate("TFeuilleCaryotype", "Chromosome à classer");
    return TScrollFeuille::TexteAuPoint(Point, Layer);
}

QPoint TFeuilleCaryotype::DecalageFiche() const
{
    if ((!exercice_ && !FormuleCachee()) || FTypeRep != rcSchema)
        return {};
    // The marks of a checked exercise stand over the sheet's top margin: the head leaves them room.
    return QPoint(0, 2 * FMargeHaut + ExerciceClassement::HauteurEntete());
}

ImageFeuille TFeuilleCaryotype::Image() const
{
    // The unsolved formula exercise has a worksheet of its own; once solved, the sheet's usual
    // picture comes back.
    if (FormuleCachee() && FTypeRep == rcSchema)
        return FicheFormule();
    if (!exercice_ || FTypeRep != rcSchema)
        return TScrollFeuille::Image();
    const std::string titre = ExerciceClassement::TitreFiche(Titre.toStdString());
    const std::string nomDate = ExerciceClassement::LigneNomDate();
    const QPoint decalage = DecalageFiche();
    // The drawings alone, without the rest of the window's area: printed, a worksheet fills the page.
    const QSize feuille = TailleDessin();
    int largeur = std::max(feuille.width(),
                           FMargeGauche + ExerciceClassement::LargeurEntete(titre, nomDate) + FMargeDroite);
    int hauteur = decalage.y() + feuille.height();

    // In rows, the empty places of the karyogram under the chromosomes to cut out.
    std::vector<CaseVide> cases;
    const int n = std::min(exercice_->NombrePlaces(), NombreMobiles());
    if (EnRangees() && n > 0) {
        std::vector<DessinARanger> dessins;
        int bas = 0;
        for (int i = 0; i < n; ++i) {
            const TDessinIndep *m = LesMobiles[static_cast<std::size_t>(i)].get();
            dessins.push_back({m->ObjetRep->Nom, m->Bitmap->Width(), m->Bitmap->Height()});
        }
        // Takes in every mobile, labels included, in the sheet's own coordinates; the worksheet's
        // offset is added below, where the empty places start.
        for (const auto &m : LesMobiles)
            bas = std::max(bas, rnd(m->Cadre->Location().Bottom));
        OptionsRangees options = OptionsDesRangees(LargeurRangees(), LesMobiles.front()->Bitmap->Width());
        // With an offset of 60, drawings ending at 500 and a spacing of 10, the empty places start
        // at 600.
        options.Haut = decalage.y() + bas + 4 * FEspMobiles;
        cases = exercice_->CasesVides(dessins, options);
        for (const CaseVide &c : cases) {
            // QRect::right() is the last column inside: a place at 100, 30 wide, gives 129, hence
            // the + 1 before the margin. The same holds for bottom().
            largeur = std::max(largeur, c.Cadre.right() + 1 + FMargeDroite);
            // The name under the place.
            hauteur = std::max(hauteur, c.Cadre.bottom() + 1 + 2 * FEspMobiles + FMargeBas);
        }
    }

    ImageFeuille image(largeur, hauteur, Bitmap().Font);
    image.Ajoute([titre, nomDate, x = FMargeGauche, y = FMargeHaut](TToile &Toile) {
        ExerciceClassement::PeintEntete(Toile, x, y, titre, nomDate);
    });
    for (const auto &mobile : LesMobiles) {
        if (!mobile->ObjetRep || !mobile->Bitmap || EstEtiquette(*mobile))
            continue;
        const TFloatPoint p = mobile->GetPosition();
        image.AjouteDessin(*mobile->ObjetRep,
                           QRect(QPoint(rnd(p.X), rnd(p.Y)) + decalage,
                                 QSize(mobile->Bitmap->Width(), mobile->Bitmap->Height())),
                           mobile->Bitmap->Font);
    }
    if (exercice_->Verifiee()) {
        std::vector<QRect> places = PlacesExercice();
        // Moved by the same offset as the drawings, or the frames would stand above their
        // chromosomes.
        for (QRect &r : places)
            r.translate(decalage);
        image.Ajoute([places, justes = exercice_->Resultats()](TToile &Toile) {
            ExerciceClassement::PeintCadres(Toile, places, justes);
        });
    }
    if (!cases.empty())
        image.Ajoute([cases](TToile &Toile) { ExerciceClassement::PeintCasesVides(Toile, cases); });
    return image;
}

std::unique_ptr<TBitmap32> TFeuilleCaryotype::BitmapCorrection() const
{
    const TSchCaryotype *schema = Schema();
    // The karyotype of the drawing comes first, the sheet's own only when the drawing has none;
    // without either there is no key and the result is null.
    TCaryotype *caryotype = schema && schema->Caryotype ? schema->Caryotype : Caryotype;
    if (!caryotype)
        return nullptr;
    // A drawing of its own, classified from the karyotype's order as the command line draws it.
    const std::unique_ptr<TSchCaryotype> correction = TSchCaryotype::CreeAvec(caryotype);
    correction->SetClasses(true);
    TOptionsImageCaryotype options;
    options.DeuxChromatides = MDeuxChromatides->isChecked();
    options.LargeurChromatide = FLargeurChromatide;
    options.HauteurMaxChromatide = HauteurMaxChromatide;
    options.Marge = FMargeGauche;
    options.EspaceDessins = FEspMobiles;
    options.Rangees = EnRangees();
    options.LargeurRangees = LargeurRangees();
    const ImageFeuille dessins = ImageCaryotype(*correction, options);
    // The key gives the answer whole: the formula under the classified drawings, where the sheet writes it
    // once the exercise is solved.
    const LigneFormule formule{Comparaison ? std::string() : FormuleDuCaryotype(*caryotype),
                               QPoint(FMargeGauche, BasDesDessins(*correction) + LigneFormule::Ecart)};
    const QRect cadre = formule.Cadre();
    // A comparison has an empty formula; with no line to write, the drawings alone make the key.
    if (cadre.isEmpty())
        return PeintBitmap(dessins);
    // The height comes from the formula's line alone, as that line is placed below the lowest
    // drawing.
    ImageFeuille image(std::max(dessins.Largeur(), cadre.right() + 1 + FMargeDroite),
                       cadre.bottom() + 1 + FMargeBas, Bitmap().Font);
    // Held by reference: dessins has to outlive the painting, which it does because PeintBitmap
    // runs before this function returns. This image must not be handed out instead.
    image.Ajoute([&dessins](TToile &Toile) { dessins.Peint(Toile); });
    image.Ajoute([formule](TToile &Toile) { formule.Peint(Toile); });
    return PeintBitmap(image);
}

int TFeuilleCaryotype::BasDesDessins(const TSchCaryotype &Dessins) const
{
    // Sized as the picture of the karyotype sized them, laid out as the sheet lays them out.
    const int n = Dessins.NombreChromosomes();
    int bas = FMargeHaut, pas = 0;
    std::vector<DessinARanger> dessins;
    std::vector<std::string> noms;
    for (int i = 0; i < n; ++i) {
        const TSchChromosome *chromosome = Dessins.LeChromosome(i);
        // In one row all drawings hang from the top margin, so the tallest decides: heights 80 and
        // 120 under a margin of 10 give 130.
        bas = std::max(bas, FMargeHaut + chromosome->GetHauteur());
        pas = std::max(pas, chromosome->GetLargeur());
        dessins.push_back({chromosome->Nom, chromosome->GetLargeur(), chromosome->GetHauteur()});
        noms.push_back(chromosome->Nom);
    }
    if (!EnRangees() || n == 0)
        return bas;
    OptionsRangees options = OptionsDesRangees(LargeurRangees(), pas);
    // The human groups apply only to a classified drawing whose species and chromosome names are
    // those of a human karyotype.
    options.GroupesHumains =
        Dessins.Classes() && Dessins.Caryotype && EstCaryotypeHumain(Dessins.Caryotype->Espece, noms);
    const Caryogramme caryogramme = DisposeEnRangees(dessins, options);
    // Positions follow the order of dessins, so index i is the same chromosome in both. A drawing
    // placed at 300 and 120 high pushes the bottom to at least 420, even below the layout's own
    // Bas.
    bas = caryogramme.Bas;
    for (int i = 0; i < n; ++i)
        bas = std::max(bas, caryogramme.Positions[static_cast<std::size_t>(i)].y() +
                                dessins[static_cast<std::size_t>(i)].Hauteur);
    return bas;
}

} // namespace caryo
