#pragma once
// The formula exercise of a karyotype page: the student writes the karyotype's formula in the international
// notation; it is judged against the formula read off the karyotype, on the chromosomes of its species, and
// what is right or wrong is said in a sentence or two.
#include <QString>

#include <string>

namespace caryo {

class TCaryotype;

// What a check tells the student.
struct VerdictFormule
{
    bool Juste = false;
    // « Juste : 47,XY,+21 », else the first fault or two, else what the reader or the check of the formula
    // found, as the formula field words it.
    QString Texte;
    // The part of the student's text at fault, in characters of the text as typed; an empty part is the
    // place where something is missing.
    qsizetype Debut = 0;
    qsizetype Longueur = 0;
};

class ExerciceFormule
{
public:
    // The formula a student may be asked for on this karyotype: its own, when that holds on the chromosomes
    // of its species; empty otherwise (a comparison, a karyotype without chromosomes).
    static std::string FormuleAEcrire(const TCaryotype &Caryotype);
    // The student's text judged against the karyotype's formula as the karyotype now stands: every
    // equivalent writing is right.
    static VerdictFormule Juge(const TCaryotype &Caryotype, const QString &Ecrite);

    // Once the solution is shown, nothing is checked until the exercise starts again.
    bool Resolu() const { return resolu_; }
    void Resout() { resolu_ = true; }
    void Recommence() { resolu_ = false; }

private:
    bool resolu_ = false;
};

} // namespace caryo
