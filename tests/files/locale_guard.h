/*
 * Saves the name of the current LC_NUMERIC locale, sets the one asked for and puts the saved one
 * back on destruction, even when a failed assertion leaves the test early.
 */
#pragma once
// Switches LC_NUMERIC for one test and restores it afterwards.
#include <clocale>
#include <string>

namespace caryo::test {

class LocaleNumerique
{
public:
    explicit LocaleNumerique(const char *nom)
    {
        // Copied into a string at once, since the next setlocale call may overwrite the text this
        // pointer refers to.
        const char *avant = std::setlocale(LC_NUMERIC, nullptr);
        avant_ = avant ? avant : "C";
        ok_ = std::setlocale(LC_NUMERIC, nom) != nullptr;
    }
    ~LocaleNumerique() { std::setlocale(LC_NUMERIC, avant_.c_str()); }
    LocaleNumerique(const LocaleNumerique &) = delete;
    LocaleNumerique &operator=(const LocaleNumerique &) = delete;
    bool ok() const { return ok_; }

private:
    std::string avant_;
    bool ok_ = false;
};

} // namespace caryo::test
