#pragma once
// Opens the karyotype sheets that reading a document asks for, on the container.
#include "files/document/sheet_opening.h"

namespace caryo {

class TScrollSupport;

class OuvreurFeuillesSupport : public OuvreurFeuilles
{
public:
    explicit OuvreurFeuillesSupport(TScrollSupport &Support) : support_(Support) {}

    void OuvreSchemas(TCaryotype &Caryotype, bool AvecCartes, const std::string &Titre) override;
    void OuvreCartes(TCaryotype &Caryotype, const std::string &Titre) override;

private:
    TScrollSupport &support_;
};

} // namespace caryo
