#pragma once
// A workspace for sheet tests: a window-sized area with the container, a store and a status label, plus
// a plain sheet kind and a drawable of fixed size. The watchdog fails a test that leaves a dialog unanswered.
#include "biology/store.h"
#include "drawing/bitmap32.h"
#include "drawing/drawable.h"
#include "modal_watchdog.h"
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_feuille.h"
#include "sheets/scroll_support.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace caryo::test {

// A drawable of a given size, painted as a filled rectangle.
class DessinFixe : public TObjKyx
{
public:
    DessinFixe(float largeur, float hauteur, TColor32 couleur = 0xFF3050C0)
        : largeur_(largeur), hauteur_(hauteur), couleur_(couleur)
    {
    }
    void EvalueFixeTaille(Real &Larg, Real &Haut) override
    {
        FLargeur = largeur_;
        FHauteur = hauteur_;
        Larg = largeur_;
        Haut = hauteur_;
    }
    void Dessines(TToile &LeBitmap, TFloatPoint AuPoint) override
    {
        LeBitmap.FillRect(rnd(AuPoint.X), rnd(AuPoint.Y), rnd(AuPoint.X + largeur_),
                          rnd(AuPoint.Y + hauteur_), couleur_);
    }

private:
    float largeur_, hauteur_;
    TColor32 couleur_;
};

// The plainest sheet: it follows its contents rather than the window.
class FeuilleSimple : public TScrollFeuille
{
public:
    explicit FeuilleSimple(TScrollSupport *support, bool fenetreComplete = false) : TScrollFeuille(support)
    {
        FenetreComplete = fenetreComplete;
    }
    void Afficher() override { ++affichages; }
    int affichages = 0;
    using TScrollFeuille::HautImage;
};

class EspaceDeTravail : public TestGraphique
{
protected:
    // A visible area of 1000 x 622: under the 22 px tabs, a strip 600 px high.
    void SetUp() override
    {
        TestGraphique::SetUp();
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(1100, 700);
        infos = new QLabel(fenetre.get());
        support = new TScrollSupport(fenetre.get(), donnees, infos);
        support->PanelFond->setGeometry(60, 0, 1000, 622);
        support->OnFeuilleChange = [this](TScrollSupport *) { ++changements; };
        fenetre->show();
    }
    void TearDown() override
    {
        delete support;
        fenetre.reset();
        TestGraphique::TearDown();
    }

    template <typename T = FeuilleSimple, typename... A> T *Ajoute(A &&...args)
    {
        auto feuille = std::make_unique<T>(support, std::forward<A>(args)...);
        T *p = feuille.get();
        support->AjouteFeuille(std::move(feuille));
        return p;
    }

    static void Souris(QWidget *cible, QEvent::Type type, QPoint point, Qt::MouseButton bouton,
                       Qt::MouseButtons boutons, Qt::KeyboardModifiers touches = Qt::NoModifier)
    {
        QMouseEvent evenement(type, QPointF(point), cible->mapToGlobal(QPointF(point)), bouton, boutons,
                              touches);
        QApplication::sendEvent(cible, &evenement);
    }
    static void Appuie(QWidget *cible, QPoint p)
    {
        Souris(cible, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    }
    static void Glisse(QWidget *cible, QPoint p)
    {
        Souris(cible, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
    }
    static void Lache(QWidget *cible, QPoint p)
    {
        Souris(cible, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    }

    // Drawables outlive the sheets that show them.
    DessinFixe &Dessin(float largeur, float hauteur, TColor32 couleur = 0xFF3050C0)
    {
        dessins.push_back(std::make_unique<DessinFixe>(largeur, hauteur, couleur));
        return *dessins.back();
    }

    DonneesKyx donnees;
    std::vector<std::unique_ptr<DessinFixe>> dessins;
    std::unique_ptr<QWidget> fenetre;
    QLabel *infos = nullptr;
    TScrollSupport *support = nullptr;
    int changements = 0;
};

} // namespace caryo::test
