#pragma once
// The application object that drawing needs (fonts, and widgets for the sheets): without a display the
// offscreen platform serves, and the platform's notes about its runtime directory are kept quiet.
#include <QGuiApplication>
#include <memory>

namespace caryo::cli {

// Null when an application already exists. Fenetres: an application able to make widgets.
std::unique_ptr<QGuiApplication> ApplicationGraphique(bool Fenetres = false);

} // namespace caryo::cli
