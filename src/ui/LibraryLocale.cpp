/*
 * Builds one Brazilian Portuguese locale on first use and shares it.
 */
#include "LibraryLocale.h"

namespace orbex::ui {

const QLocale& libraryLocale()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

}  // namespace orbex::ui
