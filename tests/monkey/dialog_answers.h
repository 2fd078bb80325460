#pragma once
// Answers, from a timer, the modal dialogs and pop-up menus that the monkey's actions open: random values
// in their fields, then one of their buttons, a file name typed into a file dialog, an entry of a pop-up
// menu. It works inside the nested event loops that wait for the dialogs, as a user at the keyboard would.
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <random>
#include <vector>

class QFileDialog;
class QMenu;

namespace caryo::singe {

class Repondeur
{
public:
    // Fichiers: what an open dialog may choose; Dossier: where saving writes.
    Repondeur(QStringList Fichiers, QString Dossier);

    // Every step draws its answers from its own numbers, so that a step replays alone the same way.
    void NouvelleEtape(std::uint64_t Graine);
    void Demarre() { minuterie_.start(); }
    void Arrete() { minuterie_.stop(); }
    // A pop-up menu that the step itself is going through: left alone.
    void Pilote(QWidget *Menu) { pilote_ = Menu; }
    // Closes whatever is still open at the end of a step; true when something was.
    bool FermeTout();
    int DialoguesRepondus() const { return repondus_; }

private:
    void Regarde();
    void ReponsePopup(QWidget *Popup);
    void ReponseDialogue(QWidget *Dialogue);
    void ReponseFichier(QFileDialog *Dialogue);
    void ValeursAuHasard(QWidget *Dialogue);
    int Hasard(int N) { return std::uniform_int_distribution<int>(0, N - 1)(hasard_); }

    QStringList fichiers_;
    QString dossier_;
    std::mt19937_64 hasard_;
    QTimer minuterie_;
    QPointer<QWidget> pilote_;
    QPointer<QWidget> dernier_;
    int fois_ = 0;
    // The windows whose answer runs, innermost last.
    std::vector<QPointer<QWidget>> enCours_;
    int repondus_ = 0;
    int enregistrements_ = 0;
};

} // namespace caryo::singe
