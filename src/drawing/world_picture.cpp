/*
 * Finds a picture file in an ordered list of folders and decodes it into a shared image.
 * ChargePlanisphere asks CheminPlanisphere for the first match, then turns either failure, no file
 * or an unreadable one, into an ErreurPlanisphere. Nothing is cached: each call searches and
 * decodes again, so a caller should keep the pointer it gets.
 */
#include "drawing/world_picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace caryo {

std::vector<std::string> DossiersPlanisphere()
{
    std::vector<std::string> dossiers{QDir::currentPath().toStdString()};
    // applicationDirPath needs the application object; without one these two folders are left out.
    if (QCoreApplication::instance()) {
        const QDir programme(QCoreApplication::applicationDirPath());
        // A program in /opt/x/bin gives /opt/x/share/caryo here and /opt/x/bin/data below.
        dossiers.push_back(QDir::cleanPath(programme.filePath("../share/caryo")).toStdString());
        dossiers.push_back(QDir::cleanPath(programme.filePath("data")).toStdString());
    }
#ifdef CARYO_DATA_DIR
    dossiers.push_back(QDir::cleanPath(QStringLiteral(CARYO_DATA_DIR)).toStdString());
#endif
    return dossiers;
}

std::string CheminPlanisphere(const std::vector<std::string> &Dossiers)
{
    for (const std::string &dossier : Dossiers) {
        const QFileInfo fichier(QDir(QString::fromStdString(dossier)), QString::fromUtf8(NomPlanisphere));
        // A folder of that name does not count. The content is not looked at, so a damaged file
        // still hides a good one further down the list.
        if (fichier.isFile())
            return fichier.filePath().toStdString();
    }
    return {};
}

namespace {

// Why Qt's reader could not decode the picture, in French: its own text is English.
QString RaisonLecteur(QImageReader::ImageReaderError Erreur)
{
    switch (Erreur) {
    case QImageReader::FileNotFoundError:
        return QCoreApplication::translate("Planisphere", "le fichier a disparu");
    case QImageReader::DeviceError:
        return QCoreApplication::translate("Planisphere", "le fichier ne peut être lu");
    case QImageReader::UnsupportedFormatError:
        return QCoreApplication::translate("Planisphere", "ce n'est pas une image d'un format connu");
    case QImageReader::InvalidDataError:
        return QCoreApplication::translate("Planisphere", "l'image est endommagée");
    default:
        return QCoreApplication::translate("Planisphere", "le décodage a échoué");
    }
}

} // namespace

std::shared_ptr<const QImage> ChargePlanisphere(const std::vector<std::string> &Dossiers)
{
    const std::string chemin = CheminPlanisphere(Dossiers);
    if (chemin.empty()) {
        std::string message =
            std::string("Image du monde « ") + NomPlanisphere + " » introuvable ; cherchée dans :";
        for (const std::string &dossier : Dossiers)
            message += "\n  " + dossier;
        throw ErreurPlanisphere(message);
    }
    QImageReader lecteur(QString::fromStdString(chemin));
    lecteur.setAllocationLimit(0); // the picture may be much larger than Qt's default limit
    // A failed read gives a null image; error() then tells the reason.
    QImage image = lecteur.read();
    if (image.isNull())
        throw ErreurPlanisphere(
            QCoreApplication::translate("Planisphere", "Image du monde « %1 » illisible : %2")
                .arg(QString::fromStdString(chemin), RaisonLecteur(lecteur.error()))
                .toStdString());
    // Qt's raster painter draws this format fastest, at four bytes a pixel.
    return std::make_shared<const QImage>(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

} // namespace caryo
