// The formula exercise of a karyotype sheet: its menu entries, the line over the sheet where the student
// writes the formula, the check, the solution, and the worksheet without the formula.
#include "biology/iscn/karyotype_formula.h"
#include "biology/karyotype.h"
#include "drawing/classing_exercise.h"
#include "drawing/karyotype_ideogram.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/formula_exercise.h"
#include "sheets/formula_exercise_line.h"
#include "sheets/layered_image_widget.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <algorithm>

namespace caryo {

namespace {

QString Tr(const char *Texte)
{
    return QCoreApplication::translate("TFeuilleCaryotype", Texte);
}

} // namespace

void TFeuilleCaryotype::ConstruitMenusExerciceFormule()
{
    // Next to the classification exercise, before the entries the two share.
    MExerciceFormule = new QAction(Tr("Exercice : écrire la formule"), MAffichage);
    MExerciceFormule->setObjectName(QStringLiteral("MExerciceFormule"));
    MAffichage->insertAction(MVerifier, MExerciceFormule);
    QObject::connect(MExerciceFormule, &QAction::triggered, Fond, [this] { ExerciceFormuleClick(); });
    MTerminer = MAffichage->addAction(Tr("Terminer"));
    MTerminer->setObjectName(QStringLiteral("MTerminer"));
    QObject::connect(MTerminer, &QAction::triggered, Fond, [this] { TerminerClick(); });
}

bool TFeuilleCaryotype::FormuleCachee() const
{
    return exerciceFormule_ && !exerciceFormule_->Resolu();
}

void TFeuilleCaryotype::AjusteMenusExerciceFormule()
{
    const bool schema = FTypeRep == rcSchema && Caryotype && Schema() && Schema()->NombreChromosomes() > 0;
    // Read off the karyotype: a chromosome dropped on the page or taken off changes it.
    MExerciceFormule->setVisible(schema && !exercice_ && !exerciceFormule_ && !Comparaison &&
                                 !ExerciceFormule::FormuleAEcrire(*Caryotype).empty());
    MTerminer->setVisible(schema && exerciceFormule_);
    MontreLigneFormule();
}

void TFeuilleCaryotype::MontreLigneFormule()
{
    const bool montree = exerciceFormule_ && FTypeRep == rcSchema;
    if (!ligneFormule_) {
        if (!montree)
            return;
        ligneFormule_ = new LigneExerciceFormule(Fond);
        ligneFormule_->setContentsMargins(FMargeGauche, 4, FMargeDroite, 4);
        ligneFormule_->hide();
        QObject::connect(ligneFormule_->BVerifier, &QPushButton::clicked, Fond, [this] { VerifierClick(); });
        QObject::connect(ligneFormule_->BSolution, &QPushButton::clicked, Fond, [this] { SolutionClick(); });
        QObject::connect(ligneFormule_->Champ, &QLineEdit::returnPressed, Fond, [this] { VerifierClick(); });
        SuitLesDeplacementsDe(ligneFormule_, &TFeuilleCaryotype::PlaceLigneFormule);
    }
    if (BasculeLigne(ligneFormule_, montree, &TFeuilleCaryotype::PlaceLigneFormule) && montree)
        ligneFormule_->Champ->setFocus();
}

void TFeuilleCaryotype::PlaceLigneFormule()
{
    if (!ligneFormule_ || ligneFormule_->isHidden())
        return;
    // Over the part of the sheet the window shows, its verdict wrapped to that width.
    const int largeur = std::max(LargeurDispo(), ligneFormule_->minimumSizeHint().width());
    const int gauche = std::clamp(-Support->x() - Fond->x(), 0, std::max(0, Fond->width() - largeur));
    const int hauteur = ligneFormule_->Hauteur(largeur);
    // A verdict wrapped on more or fewer lines: the image stays under the line, scrolled as it was.
    const bool autreHauteur = hauteur != ligneFormule_->height() && PanelChoix == ligneFormule_;
    const int haut = HautImage();
    ligneFormule_->setGeometry(gauche, 0, largeur, hauteur);
    if (autreHauteur)
        PlaceImage(haut);
}

void TFeuilleCaryotype::ExerciceFormuleClick()
{
    if (exercice_ || exerciceFormule_ || FTypeRep != rcSchema || !Caryotype || Comparaison || !Schema() ||
        Schema()->NombreChromosomes() == 0 || ExerciceFormule::FormuleAEcrire(*Caryotype).empty())
        return;
    exerciceFormule_ = std::make_unique<ExerciceFormule>();
    AjusteMenus();
    ligneFormule_->Efface();
    PeintFormule();
    Dessin->update();
}

void TFeuilleCaryotype::VerifierFormuleClick()
{
    if (!FormuleCachee() || !Caryotype || !ligneFormule_ || FTypeRep != rcSchema)
        return;
    ligneFormule_->MontreVerdict(ExerciceFormule::Juge(*Caryotype, ligneFormule_->Champ->text()));
    PlaceLigneFormule();
}

void TFeuilleCaryotype::SolutionFormuleClick()
{
    if (!FormuleCachee() || !Caryotype || !ligneFormule_)
        return;
    exerciceFormule_->Resout();
    ligneFormule_->MontreSolution(QString::fromStdString(FormuleDuCaryotype(*Caryotype)));
    PlaceLigneFormule();
    AjusteMenus();
    // The formula under the drawings again, where the sheet writes it.
    PeintFormule();
    Dessin->update();
}

void TFeuilleCaryotype::RecommencerFormuleClick()
{
    if (!exerciceFormule_ || !ligneFormule_)
        return;
    exerciceFormule_->Recommence();
    ligneFormule_->Efface();
    PlaceLigneFormule();
    AjusteMenus();
    PeintFormule();
    Dessin->update();
    ligneFormule_->Champ->setFocus();
}

void TFeuilleCaryotype::TerminerClick()
{
    if (!exerciceFormule_)
        return;
    exerciceFormule_.reset();
    AjusteMenus();
    PeintFormule();
    Dessin->update();
}

ImageFeuille TFeuilleCaryotype::FicheFormule() const
{
    const std::string titre = Tr("Exercice : écrire la formule").toStdString();
    const std::string nomDate = ExerciceClassement::LigneNomDate();
    const QPoint decalage = DecalageFiche();
    // Where the sheet writes the formula, a dotted line for the student's.
    LigneFormule aEcrire =
        LigneSousLesDessins(Tr("Formule : ..................................................").toStdString());
    aEcrire.Coin += decalage;
    const QRect cadre = aEcrire.Cadre();
    // The drawings alone, without the rest of the window's area: printed, a worksheet fills the page.
    const QSize feuille = TailleDessin();
    const int largeur = std::max(
        {feuille.width(), FMargeGauche + ExerciceClassement::LargeurEntete(titre, nomDate) + FMargeDroite,
         cadre.isEmpty() ? 0 : cadre.right() + 1 + FMargeDroite});
    const int hauteur =
        std::max(decalage.y() + feuille.height(), cadre.isEmpty() ? 0 : cadre.bottom() + 1 + FMargeBas);

    ImageFeuille image(largeur, hauteur, Bitmap().Font);
    image.Ajoute([titre, nomDate, x = FMargeGauche, y = FMargeHaut](TToile &Toile) {
        ExerciceClassement::PeintEntete(Toile, x, y, titre, nomDate);
    });
    for (const auto &mobile : LesMobiles) {
        if (!mobile->ObjetRep || !mobile->Bitmap)
            continue;
        const TFloatPoint p = mobile->GetPosition();
        image.AjouteDessin(*mobile->ObjetRep,
                           QRect(QPoint(rnd(p.X), rnd(p.Y)) + decalage,
                                 QSize(mobile->Bitmap->Width(), mobile->Bitmap->Height())),
                           mobile->Bitmap->Font);
    }
    image.Ajoute([aEcrire](TToile &Toile) { aEcrire.Peint(Toile); });
    return image;
}

} // namespace caryo
