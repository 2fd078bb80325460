// Takes the pictures of the main window kept in docs/images/, driving the real window as a user would.
// Run under Xvfb from the repository root:  xvfb-run -a build/bin/caryo-screenshots docs/images
#include "biology/karyotype.h"
#include "drawing/bitmap32.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/classing_exercise.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/picture_files.h"
#include "drawing/shape_geometry.h"
#include "sheets/choix_chromosomes_dialog.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/feuille_meiose.h"
#include "sheets/formula_exercise_line.h"
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_support.h"
#include "shell/application.h"
#include "shell/formula_dialog.h"
#include "shell/main_window.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <clocale>
#include <cstdio>

using namespace caryo;

namespace {

void Attend(int ms = 150)
{
    QThread::msleep(static_cast<unsigned long>(ms));
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void Photo(TFPrinc &fenetre, const QString &dossier, const QString &nom)
{
    Attend();
    const QString chemin = QDir(dossier).filePath(nom);
    if (!fenetre.grab().save(chemin))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(chemin));
    else
        std::printf("%s\n", qPrintable(chemin));
}

TFeuilleCaryotype *Caryo(TFPrinc &fenetre, int i)
{
    return dynamic_cast<TFeuilleCaryotype *>(fenetre.Etat.MonScrollSupport->Feuille(i));
}

void Souris(QWidget *cible, QEvent::Type type, QPoint point, Qt::MouseButton bouton, Qt::MouseButtons boutons)
{
    QMouseEvent e(type, QPointF(point), cible->mapToGlobal(QPointF(point)), bouton, boutons, Qt::NoModifier);
    QApplication::sendEvent(cible, &e);
}

// Drops the mobile i of a sheet on the "Comp" button, as a drag would.
void DeposeSurComp(TFPrinc &fenetre, TFeuilleCaryotype *feuille, int i)
{
    const QRect bouton = fenetre.BComp->geometry();
    fenetre.RecoitMobile(bouton.center().x(), bouton.center().y(),
                         feuille->LesMobiles[static_cast<std::size_t>(i)].get());
}

QPoint Milieu(const TFeuilleCaryotype *f, int i)
{
    const TFloatRect r = f->LesMobiles[static_cast<std::size_t>(i)]->Cadre->Location();
    return QPoint(static_cast<int>((r.Left + r.Right) / 2), static_cast<int>((r.Top + r.Bottom) / 2));
}

// The chromosome at place De dragged onto the one at place A, as a student does.
void Glisse(TFeuilleCaryotype *f, int De, int A)
{
    const QPoint depart = Milieu(f, De), arrivee = Milieu(f, A);
    Souris(f->Dessin, QEvent::MouseButtonPress, depart, Qt::LeftButton, Qt::LeftButton);
    for (int pas = 1; pas <= 4; ++pas)
        Souris(f->Dessin, QEvent::MouseMove, depart + (arrivee - depart) * pas / 4, Qt::NoButton,
               Qt::LeftButton);
    Souris(f->Dessin, QEvent::MouseButtonRelease, arrivee, Qt::LeftButton, Qt::NoButton);
}

// Most places filled by drags: the last few left as they were drawn.
void ClassePresqueTout(TFeuilleCaryotype *f, int Restants)
{
    const std::vector<std::string> &classes = f->Exercice()->NomsClasses();
    const int n = static_cast<int>(classes.size());
    for (int i = 0; i + Restants < n; ++i) {
        const auto nom = [f](int j) {
            return static_cast<const TSchChromosome *>(f->LesMobiles[static_cast<std::size_t>(j)]->ObjetRep)
                ->Nom;
        };
        if (nom(i) == classes[static_cast<std::size_t>(i)])
            continue;
        for (int j = i + 1; j < n; ++j)
            if (nom(j) == classes[static_cast<std::size_t>(i)]) {
                Glisse(f, j, i);
                break;
            }
    }
}

// The species sheet zoomed to 200 % about band 1p36.33 by Ctrl and the wheel, the pointer on the band.
void PhotoZoomEtPointeur(TFPrinc &fenetre, TFeuilleCaryotype *feuille, const QString &dossier)
{
    fenetre.Etat.MonScrollSupport->Affiche(feuille);
    TDessinIndep *un = nullptr;
    for (const auto &mobile : feuille->LesMobiles)
        if (const auto *c = dynamic_cast<const TSchChromosome *>(mobile->ObjetRep); c && c->Nom == "1" && !un)
            un = mobile.get();
    if (!un)
        return;
    const auto *ideogramme = dynamic_cast<const TSchChromosome *>(un->ObjetRep);
    const TFloatPoint coin = un->GetPosition();
    const QPoint bande(static_cast<int>(coin.X) + ideogramme->LargeurChromatide() / 2,
                       static_cast<int>(coin.Y + HauteurTexte(ideogramme->Nom, ideogramme->FonteTitre) + 4 +
                                        50 * ideogramme->Echelle));
    for (int pas = 0; pas < 3; ++pas) {
        const QPoint ici = feuille->Dessin->VersEcran(bande);
        QWheelEvent roue(QPointF(ici), feuille->Dessin->mapToGlobal(QPointF(ici)), QPoint(), QPoint(0, 120),
                         Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(feuille->Dessin, &roue);
    }
    Souris(feuille->Dessin, QEvent::MouseMove, feuille->Dessin->VersEcran(bande), Qt::NoButton, Qt::NoButton);
    Photo(fenetre, dossier, QStringLiteral("window-zoomed-pointer-text.png"));
    fenetre.MTailleReelle->trigger();
}

} // namespace

// Karyotypes written as formulas, in a window of a classroom projector: the dialog with a trisomy 21 typed,
// the pages it gives (in rows, with the formula under them), a t(9;22) and a ring, and the formula exercise
// answered wrong, then right.
void PhotosFormules(const QString &dossier, const QString &samples)
{
    TFPrinc fenetre;
    fenetre.resize(1400, 900);
    fenetre.show();
    Attend();
    fenetre.OuvreDocument(samples + QStringLiteral("homo-sapiens-400.XKyx"));
    QTimer::singleShot(300, [&dossier] {
        auto *dialogue = qobject_cast<TFFormule *>(QApplication::activeModalWidget());
        if (!dialogue)
            return;
        dialogue->Formule->setText(QStringLiteral("47,XY+21"));
        Attend();
        const QString faute = QDir(dossier).filePath(QStringLiteral("formula-dialog-fault.png"));
        if (dialogue->grab().save(faute))
            std::printf("%s\n", qPrintable(faute));
        dialogue->Formule->setText(QStringLiteral("47,XY,+21"));
        Attend();
        const QString juste = QDir(dossier).filePath(QStringLiteral("formula-dialog.png"));
        if (dialogue->grab().save(juste))
            std::printf("%s\n", qPrintable(juste));
        dialogue->BOk->click();
    });
    fenetre.MNouveauCaryotype->trigger();
    Photo(fenetre, dossier, QStringLiteral("window-formula-trisomy-21-rows.png"));

    const TCaryotype &espece = *Caryo(fenetre, 0)->Caryotype;
    fenetre.OuvreCaryotypesDeFormule(espece, "46,XY,t(9;22)(q34;q11.2)");
    Photo(fenetre, dossier, QStringLiteral("window-formula-t-9-22.png"));
    fenetre.OuvreCaryotypesDeFormule(espece, "46,XX,r(7)(p22q36)");
    Photo(fenetre, dossier, QStringLiteral("window-formula-ring-7.png"));

    // The exercise on the t(9;22) page: a breakpoint written wrong, then the right formula in another order.
    TScrollSupport &support = *fenetre.Etat.MonScrollSupport;
    TFeuilleCaryotype *t922 = Caryo(fenetre, support.NombreFeuilles() - 2);
    support.Affiche(t922);
    fenetre.FeuilleChange();
    t922->MExerciceFormule->trigger();
    LigneExerciceFormule *ligne = t922->LigneDeFormule();
    ligne->Champ->setText(QStringLiteral("46,XY,t(9;22)(q34;q12)"));
    ligne->BVerifier->click();
    Photo(fenetre, dossier, QStringLiteral("window-formula-exercise-wrong.png"));
    ligne->Champ->setText(QStringLiteral("46,XY,t(22;9)(q11.2;q34)"));
    ligne->BVerifier->click();
    Photo(fenetre, dossier, QStringLiteral("window-formula-exercise-right.png"));
}

// The page's own picture, whole, as "Enregistrer l'image" writes it.
void PhotoDeLaPage(const TScrollFeuille &page, const QString &dossier, const QString &nom)
{
    const QString chemin = QDir(dossier).filePath(nom);
    if (!PeintBitmap(page.Image())->Image().save(chemin))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(chemin));
    else
        std::printf("%s\n", qPrintable(chemin));
}

// A man's meiosis with a non-disjunction of 21 in the first division (seed fixed), and the segregation of a
// woman carrying the Robertsonian translocation 14;21.
void PhotosMeiose(const QString &dossier, const QString &samples)
{
    TFPrinc fenetre;
    fenetre.resize(1024, 768);
    fenetre.show();
    Attend();
    fenetre.OuvreDocument(samples + QStringLiteral("homo-sapiens-400.XKyx"));
    const TCaryotype &espece = *Caryo(fenetre, 0)->Caryotype;
    const auto homme = fenetre.OuvreCaryotypesDeFormule(espece, "46,XY");
    OptionsMeiose o;
    o.Division = DivisionFautive::MeioseI;
    o.Paire = "21";
    o.Graine = 2024;
    if (TFeuilleMeiose *page =
            homme.empty() ? nullptr : fenetre.OuvreMeiose(CopieCaryotype(*homme.front()->Caryotype), o, {})) {
        Photo(fenetre, dossier, QStringLiteral("window-meiosis-nondisjunction-21.png"));
        PhotoDeLaPage(*page, dossier, QStringLiteral("meiosis-nondisjunction-21.png"));
    }
    const auto porteuse = fenetre.OuvreCaryotypesDeFormule(espece, "45,XX,der(14;21)(q10;q10)");
    if (TFeuilleMeiose *page =
            porteuse.empty() ? nullptr
                             : fenetre.OuvreSegregation(CopieCaryotype(*porteuse.front()->Caryotype), {}))
        PhotoDeLaPage(*page, dossier, QStringLiteral("segregation-14-21.png"));
}

int main(int argc, char **argv)
{
    ApplicationCaryo app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QString dossier = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/images");
    const QString samples = QStringLiteral(CARYO_SOURCE_DIR "/samples/");
    TFPrinc fenetre;
    fenetre.resize(1280, 800);
    fenetre.show();
    Attend();

    // A species karyotype in two chromatids.
    fenetre.OuvreDocument(samples + QStringLiteral("homo-sapiens-850.XKyx"));
    TFeuilleCaryotype *homme = Caryo(fenetre, 0);
    homme->MDeuxChromatides->trigger();
    fenetre.FeuilleChange();
    Photo(fenetre, dossier, QStringLiteral("window-karyotype-two-chromatids.png"));

    // Its male karyotype, classified into pairs.
    homme->MUneChromatide->trigger();
    fenetre.Bmale->click();
    fenetre.BClasser->click();
    Photo(fenetre, dossier, QStringLiteral("window-male-classified.png"));

    // Two sheets holding chromosome drawings, one being dragged out towards the tool bar.
    fenetre.OuvreDocument(samples + QStringLiteral("mus-musculus.XKyx"));
    TFeuilleCaryotype *souris = Caryo(fenetre, 2);
    fenetre.Etat.MonScrollSupport->Affiche(souris);
    TDessinIndep *mobile = souris->LesMobiles[3].get();
    const TFloatPoint p = mobile->GetPosition();
    const QPoint depart(static_cast<int>(p.X) + 6, static_cast<int>(p.Y) + 30);
    Souris(souris->Dessin, QEvent::MouseButtonPress, depart, Qt::LeftButton, Qt::LeftButton);
    Souris(souris->Dessin, QEvent::MouseMove, depart + QPoint(-20, 10), Qt::NoButton, Qt::LeftButton);
    const QPoint dehors = souris->Dessin->mapFrom(fenetre.centralWidget(), QPoint(30, 300));
    Souris(souris->Dessin, QEvent::MouseMove, dehors, Qt::NoButton, Qt::LeftButton);
    Photo(fenetre, dossier, QStringLiteral("window-dragging-chromosome.png"));
    Souris(souris->Dessin, QEvent::MouseButtonRelease, dehors, Qt::LeftButton, Qt::NoButton);

    // A comparison page with chromosomes of two species.
    for (int i : {0, 1, 2})
        DeposeSurComp(fenetre, homme, i);
    for (int i : {0, 1, 2})
        DeposeSurComp(fenetre, souris, i);
    fenetre.Etat.MonScrollSupport->Affiche(fenetre.Etat.LaFeuilleComp);
    Photo(fenetre, dossier, QStringLiteral("window-comparison-page.png"));
    PhotoZoomEtPointeur(fenetre, homme, dossier);

    // A map representation with a reference chromosome, when a sample has maps, after a size toggle.
    const QString document = samples + QStringLiteral("mus-musculus-cartes.XKyx");
    if (QFile::exists(document)) {
        fenetre.OuvreDocument(document);
        const int n = fenetre.Etat.MonScrollSupport->NombreFeuilles();
        if (TFeuilleCaryotype *cartes = Caryo(fenetre, n - 1); cartes && cartes->MSchemaCarte->isVisible()) {
            cartes->MSchemaCarte->trigger();
            // After a trip to the developed size, the reduced maps are as at their first display.
            cartes->MDeveloppee->trigger();
            cartes->MReduite->trigger();
            cartes->RefSuivClick();
            fenetre.FeuilleChange();
            Photo(fenetre, dossier, QStringLiteral("window-map-reference.png"));
        }
    }

    // The male karyogram in the rows of the human groups, with the key of the bands, in a window of a
    // classroom projector.
    TFPrinc projecteur;
    projecteur.resize(1400, 900);
    projecteur.show();
    Attend();
    projecteur.OuvreDocument(samples + QStringLiteral("homo-sapiens-850.XKyx"));
    TFeuilleCaryotype *espece = Caryo(projecteur, 0);
    espece->MRangees->trigger();
    espece->MLegende->trigger();
    projecteur.Bmale->click();
    projecteur.BClasser->click();
    // Shorter chromatids in "Choix complets", so that the four rows stand in the window.
    QTimer::singleShot(300, [] {
        if (auto *choix = qobject_cast<TFChoixChrom *>(QApplication::activeModalWidget())) {
            choix->LongueurChromatideMax->setValue(230);
            choix->BitBtn1->click();
        }
    });
    Caryo(projecteur, 1)->MChoixComplets->trigger();
    Photo(projecteur, dossier, QStringLiteral("window-male-karyogram-rows.png"));

    // A classification exercise on the male karyogram, most chromosomes placed by drags, then checked.
    projecteur.Etat.MonScrollSupport->Affiche(Caryo(projecteur, 0));
    projecteur.Bmale->click();
    TFeuilleCaryotype *exercice = Caryo(projecteur, projecteur.Etat.MonScrollSupport->NombreFeuilles() - 1);
    exercice->MExercice->trigger();
    ClassePresqueTout(exercice, 5);
    exercice->MVerifier->trigger();
    Photo(projecteur, dossier, QStringLiteral("window-classing-exercise-checked.png"));

    PhotosFormules(dossier, samples);
    PhotosMeiose(dossier, samples);
    return 0;
}
