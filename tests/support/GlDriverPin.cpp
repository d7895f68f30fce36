#include "GlDriverPin.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

int collect(dl_phdr_info* info, size_t, void* data)
{
    const char* name = info->dlpi_name;
    if (!name || !*name)
        return 0;
    for (const char* part : {"/dri/", "libgallium", "libLLVM", "_mesa.so", "libglapi"})
        if (std::strstr(name, part))
        {
            static_cast<std::vector<std::string>*>(data)->push_back(name);
            break;
        }
    return 0;
}

} // namespace

void pinGlDriverLibraries()
{
    std::vector<std::string> names;
    dl_iterate_phdr(&collect, &names);
    for (const std::string& name : names)
        // Not a new load: the extra reference with NODELETE only keeps the library mapped.
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
