/*
 * Calls instance() only for its effect, the installed locale, and drops the result.
 */
#include "toolkit/ResourceLoader.h"

#include "toolkit/LocaleSettings.h"
#include "toolkit/TSingleton.h"

namespace Halvex::SwToolkit {

ResourceLoader::ResourceLoader()
{
    TSingleton<LocaleSettings>::instance();
}

} // namespace Halvex::SwToolkit
