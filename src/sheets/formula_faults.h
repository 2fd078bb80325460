#pragma once
// The French wording of what differs between a student's karyotype formula and the right one: one sentence
// per fault, in the voice of the formula field's messages (« point de cassure : 22q11.2 et non 22q12 »).
#include "biology/iscn/iscn_correction.h"

#include <QString>

namespace caryo {

QString MessageFaute(const iscn::FauteFormule &Faute);

} // namespace caryo
