#pragma once
// TFeuilleDessin: a free board that receives independent copies of the drawings dropped on its button;
// each copy stays where the user puts it.
#include "sheets/scroll_feuille.h"

namespace caryo {

class TFeuilleDessin : public TScrollFeuille
{
public:
    explicit TFeuilleDessin(TScrollSupport *AOwner);
    ~TFeuilleDessin() override;

    void Afficher() override;
    // Adds a copy that the sheet keeps for as long as its mobile lives.
    void AjouteCopie(std::unique_ptr<TObjKyx> Copie);
    void DetruitCopie(TDessinIndep *Mobile);

protected:
    // The board is white under its drawings.
    void AjouteFond(ImageFeuille &) const override {}

private:
    std::vector<std::unique_ptr<TObjKyx>> copies_;
};

} // namespace caryo
