// The texts and link addresses of the About window, in one place. The project has no public
// site or mail address, so the links lead to documents that travel with its sources.
#pragma once

#include <QString>
#include <QUrl>

namespace sapwick::about {

inline constexpr char kCaption[] = "About Sapwick v2.1";
inline constexpr char kTitle[] = "Sapwick v2.1";
inline constexpr char kReleaseYears[] = "2026";
inline constexpr char kDistributionTerms[] = "Бесплатно";
inline constexpr char kCredit[] = "Окна построены на Qt 6 Widgets";
inline constexpr char kOtherPrograms[] = "Другие программы ищите на сайтах:";
inline constexpr char kMailCaption[] = "E-mail:";
inline constexpr char kOk[] = "OK";

// Addresses, named from the project's folder; each is also its link's caption.
inline constexpr char kWebLink1[] = "README.md";
inline constexpr char kWebLink2[] = "examples/";
inline constexpr char kWebLink3[] = "ui/docs/window.md";
inline constexpr char kMailLink[] = "ui/docs/contact.md";

// The file a link address stands for.
QUrl LinkTarget(const QString& address);

}  // namespace sapwick::about
