/*
 * Ties a drawable to the lists that show it in both directions, so that its destruction can take
 * it out of each one. A list joined through InscritDans must outlive the drawable or be left
 * through RetireDe first.
 */
#include "drawing/drawable.h"

#include <algorithm>

namespace caryo {

TObjKyx::TObjKyx()
{
    FonteMini.Taille = 6;
}

TObjKyx::~TObjKyx()
{
    for (ListeDessins *liste : listes_)
        RetireDessin(*liste, this);
}

void TObjKyx::EndUpdate()
{
    Updating = false;
    NotifieChangement();
}

void TObjKyx::InscritDans(ListeDessins &Liste)
{
    if (std::find(Liste.begin(), Liste.end(), this) == Liste.end())
        Liste.push_back(this);
    if (std::find(listes_.begin(), listes_.end(), &Liste) == listes_.end())
        listes_.push_back(&Liste);
}

void TObjKyx::RetireDe(ListeDessins &Liste)
{
    RetireDessin(Liste, this);
    listes_.erase(std::remove(listes_.begin(), listes_.end(), &Liste), listes_.end());
}

} // namespace caryo
