// The geographic commands: import of a geographic table, and the located individuals of opened documents.
#include "biology/individual.h"
#include "biology/store.h"
#include "drawing/geographic_map.h"
#include "files/imports/geographic_import.h"
#include "sheets/feuille_carte_geo.h"
#include "sheets/scroll_support.h"
#include "shell/geographic_commands.h"
#include "shell/main_window.h"
#include "shell/open_dialog.h"
#include "shell/table_opening.h"

#include <QFile>

namespace caryo {

namespace {

// The sheet follows the import: a new species joins the map (whether or not the store knew it) and its menu
// entry, checked; each new individual is placed.
class RecepteurCarte : public RecepteurImportGeo
{
public:
    explicit RecepteurCarte(TFeuilleCarteGeo &Feuille) : feuille_(Feuille) {}
    void IndividuNouveau(TIndividu &Individu) override
    {
        // A species known to the store only through individuals without location is not on the map yet.
        if (feuille_.Carte->NumEspece(Individu.Espece) < 0)
            feuille_.AjouteEspece(Individu.Espece);
        feuille_.AjouteIndividu(&Individu);
        feuille_.EntreeEspece(Individu.Espece);
        ++nouveaux_;
    }
    int Nouveaux() const { return nouveaux_; }

private:
    TFeuilleCarteGeo &feuille_;
    int nouveaux_ = 0;
};

// Colours, legend and display flags, frame, drawing: what the sheet shows after its individuals change.
void MetAJour(TFeuilleCarteGeo &feuille)
{
    feuille.Carte->EtablitCouleurs();
    feuille.Recenser();
    feuille.Recadrer();
    feuille.Afficher();
}

} // namespace

TFeuilleCarteGeo *CarteGeo(EtatKyx &Etat)
{
    if (!Etat.LaCarteGeo)
        Etat.LaCarteGeo = Etat.MonScrollSupport->NvCarteGeo();
    return Etat.LaCarteGeo;
}

int PlaceIndividusLus(EtatKyx &Etat, IndividusLus &Lus)
{
    TFeuilleCarteGeo &feuille = *CarteGeo(Etat);
    RecepteurCarte recepteur(feuille);
    AppliqueIndividus(Lus, Etat.Donnees, &recepteur);
    // The page that received them comes to the front, even when another page was shown.
    Etat.MonScrollSupport->Affiche(&feuille);
    Etat.MaScrollFeuille = &feuille;
    if (Lus.Erreur) {
        // What the lines before the bad one brought is shown whole before the error is reported; a failure
        // to draw must not hide the import's own error.
        try {
            MetAJour(feuille);
        } catch (...) {
        }
        std::rethrow_exception(Lus.Erreur);
    }
    MetAJour(feuille);
    return recepteur.Nouveaux();
}

IndividusLus ImporteDonneesGeo(EtatKyx &Etat, const std::string &NomFichier, int *Nouveaux)
{
    IndividusLus lus = LitFichierOccurrences(NomFichier);
    const int n = PlaceIndividusLus(Etat, lus);
    if (Nouveaux)
        *Nouveaux = n;
    return lus;
}

void PlaceIndividusLocalises(EtatKyx &Etat)
{
    for (const auto &individu : Etat.Donnees.LesIndividus)
        if (individu && individu->LocalisationGeo.Latitude <= 90)
            CarteGeo(Etat)->AjouteIndividu(individu.get());
    if (TFeuilleCarteGeo *feuille = Etat.LaCarteGeo) {
        feuille->CreeSousMenus();
        feuille->Recenser();
        feuille->Recadrer();
        feuille->Afficher();
    }
}

void TFPrinc::MOvrirGeoClick()
{
    const QString nom = ChoisitFichierAOuvrir(this, Etat);
    if (nom.isEmpty())
        return;
    IndividusLus lus;
    int nouveaux = 0;
    try {
        lus = ImporteDonneesGeo(Etat, QFile::encodeName(nom).toStdString(), &nouveaux);
    } catch (...) {
        FeuilleChange();
        throw;
    }
    FeuilleChange();
    SignaleImportGeo(*this, lus, nouveaux);
}

} // namespace caryo
