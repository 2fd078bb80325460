#include "dialog_answers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <vector>

namespace caryo::singe {

namespace {

// Closes a dialog as its cancel button does, a menu as Escape does; hidden when it refuses.
void Ferme(QWidget *Fenetre)
{
    QPointer<QWidget> garde(Fenetre);
    if (auto *dialogue = qobject_cast<QDialog *>(Fenetre))
        dialogue->reject();
    else
        Fenetre->close();
    if (garde && garde->isVisible())
        garde->hide();
}

template <typename T> std::vector<T *> Visibles(QWidget *Dans)
{
    std::vector<T *> trouves;
    for (T *w : Dans->findChildren<T *>())
        if (w->isVisibleTo(Dans) && w->isEnabled())
            trouves.push_back(w);
    return trouves;
}

} // namespace

Repondeur::Repondeur(QStringList Fichiers, QString Dossier)
    : fichiers_(std::move(Fichiers)), dossier_(std::move(Dossier))
{
    minuterie_.setInterval(15);
    QObject::connect(&minuterie_, &QTimer::timeout, [this] { Regarde(); });
}

void Repondeur::NouvelleEtape(std::uint64_t Graine)
{
    hasard_.seed(Graine);
    dernier_ = nullptr;
    fois_ = 0;
}

bool Repondeur::FermeTout()
{
    bool ouvert = false;
    // A few rounds: closing one window may uncover another.
    for (int tour = 0; tour < 20; ++tour) {
        QWidget *fenetre = QApplication::activePopupWidget();
        if (!fenetre)
            fenetre = QApplication::activeModalWidget();
        if (!fenetre)
            break;
        ouvert = true;
        Ferme(fenetre);
        QApplication::processEvents();
    }
    pilote_ = nullptr;
    return ouvert;
}

void Repondeur::Regarde()
{
    QWidget *fenetre = QApplication::activePopupWidget();
    if (fenetre && fenetre == pilote_)
        return;
    if (!fenetre)
        fenetre = QApplication::activeModalWidget();
    if (!fenetre || !fenetre->isVisible()) {
        dernier_ = nullptr;
        return;
    }
    // A window being answered waits for its answer to end; one that an answer opened is answered in turn.
    if (std::find(enCours_.begin(), enCours_.end(), fenetre) != enCours_.end())
        return;
    if (fenetre == dernier_) {
        // An answer that did not close it (a button that checks, a field) is followed by another one, a few
        // ticks later; one that stays too long is closed.
        if (++fois_ % 4 != 0)
            return;
        if (fois_ > 40) {
            Ferme(fenetre);
            return;
        }
    } else {
        dernier_ = fenetre;
        fois_ = 0;
    }
    // The answer runs from a timer of its own: a timer whose handler still runs (inside the event loop of a
    // dialog that the answer opened) does not fire again, and this one must, to answer that dialog.
    enCours_.push_back(fenetre);
    QTimer::singleShot(0, fenetre, [this, garde = QPointer<QWidget>(fenetre)] {
        if (garde && garde->isVisible()) {
            ++repondus_;
            if (garde->windowType() == Qt::Popup)
                ReponsePopup(garde);
            else
                ReponseDialogue(garde);
        }
        std::erase_if(enCours_, [&](const QPointer<QWidget> &w) { return !w || w == garde; });
    });
}

void Repondeur::ReponsePopup(QWidget *Popup)
{
    auto *menu = qobject_cast<QMenu *>(Popup);
    std::vector<QAction *> entrees;
    if (menu)
        for (QAction *a : menu->actions())
            if (a->isVisible() && a->isEnabled() && !a->isSeparator())
                entrees.push_back(a);
    if (entrees.empty() || Hasard(8) == 0) {
        QTest::keyClick(Popup, Qt::Key_Escape);
        return;
    }
    QAction *entree = entrees[static_cast<std::size_t>(Hasard(static_cast<int>(entrees.size())))];
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entree).center());
}

void Repondeur::ReponseDialogue(QWidget *Fenetre)
{
    if (auto *fichier = qobject_cast<QFileDialog *>(Fenetre)) {
        ReponseFichier(fichier);
        return;
    }
    // The printer's own dialog would print to a printer or a file of its choice: the monkey prints into its
    // PDF file through the layout dialog only.
    if (qobject_cast<QPrintDialog *>(Fenetre) || Hasard(10) == 0) {
        Ferme(Fenetre);
        return;
    }
    ValeursAuHasard(Fenetre);
    std::vector<QAbstractButton *> boutons;
    auto *boite = Fenetre->findChild<QDialogButtonBox *>();
    if (boite && boite->isVisibleTo(Fenetre) && (qobject_cast<QColorDialog *>(Fenetre) || Hasard(5) != 0)) {
        for (QAbstractButton *b : boite->buttons())
            if (b->isVisibleTo(Fenetre) && b->isEnabled())
                boutons.push_back(b);
    } else {
        for (QPushButton *b : Visibles<QPushButton>(Fenetre))
            boutons.push_back(b);
    }
    if (boutons.empty()) {
        Ferme(Fenetre);
        return;
    }
    QAbstractButton *bouton = boutons[static_cast<std::size_t>(Hasard(static_cast<int>(boutons.size())))];
    QTest::mouseClick(bouton, Qt::LeftButton);
}

void Repondeur::ValeursAuHasard(QWidget *Dialogue)
{
    auto valeur = [this](double bas, double haut) {
        switch (Hasard(4)) {
        case 0:
            return bas;
        case 1:
            return haut;
        default:
            return std::uniform_real_distribution<double>(bas, haut)(hasard_);
        }
    };
    for (QSpinBox *s : Visibles<QSpinBox>(Dialogue)) {
        // A thousand printed copies would take the run's time and try nothing more than three.
        const int haut =
            s->objectName() == QLatin1String("NombreCopies") ? std::min(3, s->maximum()) : s->maximum();
        if (Hasard(3) == 0)
            s->setValue(static_cast<int>(valeur(s->minimum(), haut)));
    }
    for (QDoubleSpinBox *s : Visibles<QDoubleSpinBox>(Dialogue))
        if (Hasard(3) == 0)
            s->setValue(valeur(s->minimum(), s->maximum()));
    for (QCheckBox *c : Visibles<QCheckBox>(Dialogue))
        if (Hasard(4) == 0)
            QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(4, c->height() / 2));
    for (QRadioButton *r : Visibles<QRadioButton>(Dialogue))
        if (Hasard(4) == 0)
            QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(4, r->height() / 2));
    for (QComboBox *c : Visibles<QComboBox>(Dialogue))
        if (Hasard(4) == 0 && !c->isEditable())
            // The arrow keys change a closed list and tell it as the user's choice.
            QTest::keyClick(c, Hasard(2) ? Qt::Key_Down : Qt::Key_Up);
    for (QAbstractItemView *v : Visibles<QAbstractItemView>(Dialogue))
        if (Hasard(4) == 0 && v->model() && v->model()->rowCount(v->rootIndex()) > 0) {
            const int rangee = Hasard(v->model()->rowCount(v->rootIndex()));
            const QRect r = v->visualRect(v->model()->index(rangee, 0, v->rootIndex()));
            if (r.isValid() && v->viewport()->rect().contains(r.center()))
                QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
        }
}

void Repondeur::ReponseFichier(QFileDialog *Dialogue)
{
    if (Hasard(6) == 0) {
        Ferme(Dialogue);
        return;
    }
    QString nom;
    if (Dialogue->acceptMode() == QFileDialog::AcceptOpen) {
        nom = fichiers_.isEmpty() ? QString() : fichiers_[Hasard(static_cast<int>(fichiers_.size()))];
    } else {
        // A type from the list, as the user picks it.
        if (auto *types = Dialogue->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            types && types->isEnabled() && Hasard(2) == 0) {
            QTest::keyClick(types, Qt::Key_Home);
            for (int i = Hasard(types->count()); i > 0; --i)
                QTest::keyClick(types, Qt::Key_Down);
        }
        static const char *const Extensions[] = {".XKyx", ".png", ".jpg", ".svg", ".pdf", ""};
        const int n = ++enregistrements_ % 7;
        switch (Hasard(14)) {
        case 0:
            nom = QStringLiteral("/dev/full");
            break;
        case 1:
            nom = dossier_; // a folder as the target
            break;
        case 2:
            nom = dossier_ + QStringLiteral("/absent/page.XKyx");
            break;
        default:
            nom = dossier_ +
                  QStringLiteral("/enregistre-%1%2").arg(n).arg(QLatin1String(Extensions[Hasard(6)]));
        }
    }
    auto *edition = Dialogue->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!edition || nom.isEmpty()) {
        Ferme(Dialogue);
        return;
    }
    edition->setText(nom);
    QTest::keyClick(edition, Qt::Key_Return);
}

} // namespace caryo::singe
