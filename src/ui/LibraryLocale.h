#pragma once
// The library's own number and date formats: Brazilian ("1.234,5", "31/01/2026"). Every
// window of the library takes them (Form sets them on itself, its controls inherit them)
// and every conversion of the library asks for them here; the application-wide default
// locale belongs to the host and is never changed.
#include <QLocale>

namespace orbex::ui {

const QLocale& libraryLocale();

}  // namespace orbex::ui
