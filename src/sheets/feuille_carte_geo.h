#pragma once
// TFeuilleCarteGeo: the single sheet that shows the located individuals on the world map, one colour per
// species, with a movable legend. Its display menu chooses the species shown (one checked entry per species,
// under an entry per genus), selects or deselects them all, sizes the marks and opens "Choix pour la carte".
// Closing it forgets every individual of the store.
#include "sheets/scroll_feuille.h"

#include <QString>
#include <map>
#include <memory>
#include <utility>

namespace caryo {

class TCarteGeo;
class TLegendeGeo;
class TIndividu;
class TFChoixCarte;
struct TEspece;

class TFeuilleCarteGeo : public TScrollFeuille
{
public:
    explicit TFeuilleCarteGeo(TScrollSupport *Support);
    ~TFeuilleCarteGeo() override;

    std::unique_ptr<TLegendeGeo> Legende;
    TDessinIndep *MobileLegende = nullptr;
    std::unique_ptr<TCarteGeo> Carte;
    int MargeLeg = 2;
    int LgSigne = 2; // half size of the marks, 1 to 5
    QAction *MTout = nullptr;
    QAction *MRien = nullptr;
    QAction *MAgrandir = nullptr;
    QAction *MRetrecir = nullptr;
    QAction *MChoixGene = nullptr;

    static constexpr int TagEspece = 2; // the data of the species entries of the display menu

    void Afficher() override;
    // Over the map, the species and the number of individuals of the marks under the pointer.
    QString TexteAuPoint(QPoint Point, TCustomLayer *Layer) override;
    void AjouteIndividu(TIndividu *Individu);
    void RazIndividus();
    void AjouteEspece(const TEspece &Espece);
    void Recadrer();
    // The map takes the visible area of the window, less the margins.
    void AjusteTailleCarte();
    // The display flags of the map's species and the legend, from the check marks of the display menu.
    void Recenser();
    // Species and menu entries for the individuals already on the map.
    void CreeSousMenus();
    // The genus entry and, in it, the species entry (created checked when missing); returns the latter.
    QAction *EntreeEspece(const TEspece &Espece);
    // The species entry of a genus and epithet, or null.
    QAction *TrouveEntreeEspece(const QString &Genre, const QString &Espece) const;

    void MenuChange(QAction *Sender);
    void MToutRienChange(QAction *Sender);
    void MChangeTailleClick(QAction *Sender);
    void MChoixGeneClick();
    // The dialog filled from the map, and what its OK does: tests drive these two steps.
    std::unique_ptr<TFChoixCarte> PrepareChoix();
    void AppliqueChoix(const TFChoixCarte &Choix);

protected:
    // The world map painted again where Afficher paints it; the legend is the mobile.
    void AjouteFond(ImageFeuille &Image) const override;

private:
    // The genus and species entries by caption: only EntreeEspece makes them and none is removed.
    std::map<QString, QMenu *> genres_;
    std::map<std::pair<QString, QString>, QAction *> especes_;
};

} // namespace caryo
