#pragma once
// The monkey: one random user action at a time on the real main window, through the events a user's
// mouse and keyboard send (menus, tool buttons, tabs, drags inside and out of the sheets, the wheel, double
// clicks, files dropped, the window resized). The dialogs the actions open are answered by a Repondeur.
#include <QPoint>
#include <QString>
#include <QStringList>

#include <random>

class QAction;
class QWidget;

namespace caryo {
class TFPrinc;
class TScrollFeuille;
} // namespace caryo

namespace caryo::singe {

class Repondeur;

class Singe
{
public:
    // Documents: what may be dropped on the window (samples, foreign files, broken documents).
    Singe(TFPrinc &Fenetre, Repondeur &Reponses, QStringList Documents);

    // One action drawn from Generateur; says what it did, for the report of a failure.
    QString Agit(std::mt19937_64 &Generateur);

private:
    QString CliqueBouton();
    QString ChoisitDansLesMenus();
    QString Raccourci();
    QString CliqueOnglet();
    QString GlisseDansLaFeuille();
    QString DeposeHorsDeLaFeuille();
    QString Roue();
    QString DoubleClic();
    QString Fusionne();
    QString Ouvre();
    QString DeposeFichiers();
    QString Redimensionne();

    TScrollFeuille *Active() const;
    // A point of the active sheet's image: on one of its drawings when it has some, most of the time.
    QPoint PointDeLImage(const TScrollFeuille &Feuille, bool SurUnDessin);
    int Hasard(int N) { return std::uniform_int_distribution<int>(0, N - 1)(*hasard_); }

    TFPrinc &fenetre_;
    Repondeur &reponses_;
    QStringList documents_;
    std::mt19937_64 *hasard_ = nullptr;
};

} // namespace caryo::singe
