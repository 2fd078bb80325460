#pragma once
// The world picture behind the geographic map: an equirectangular JPEG of the whole Earth, found by its
// bare name in the current directory first, then in the program's data folder and in the source tree.
#include <QImage>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace caryo {

inline constexpr const char *NomPlanisphere = "planisphere_7200.jpg";

// The picture cannot be found or decoded; the message names the file and every place searched.
class ErreurPlanisphere : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The folders searched, in order: the current directory, the data folder beside or above the program
// (share/caryo, data), the source tree's data/.
std::vector<std::string> DossiersPlanisphere();
// The first existing file of that name in the folders, or empty.
std::string CheminPlanisphere(const std::vector<std::string> &Dossiers = DossiersPlanisphere());
// Decodes the picture found in the folders; throws ErreurPlanisphere.
std::shared_ptr<const QImage> ChargePlanisphere(const std::vector<std::string> &Dossiers = DossiersPlanisphere());

} // namespace caryo
