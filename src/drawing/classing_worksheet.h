#pragma once
// The worksheet of a classification exercise drawn headless (the command line): the head, title and the
// line for the student's name and the date, over the karyotype's picture with its chromosomes shuffled
// and, in rows, the empty places of the karyogram under it, each pair numbered, no group letter.
#include "drawing/karyotype_picture.h"

#include <string_view>

namespace caryo {

// Exercice runs on Schema; Options draws the chromosomes as the karyotype's picture does. Nom names the
// karyotype in the title, when not empty.
ImageFeuille FicheExercice(TSchCaryotype &Schema, TOptionsImageCaryotype Options,
                           const ExerciceClassement &Exercice, std::string_view Nom);

} // namespace caryo
