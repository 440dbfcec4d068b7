#include "core/base/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace {

std::string CarpetaCasa() {
    if (const char* casa = std::getenv("HOME"); casa && *casa)
        return casa;
    // A session started without HOME (a service, su -) still has the account's home.
    const passwd* cuenta = getpwuid(getuid());
    return cuenta && cuenta->pw_dir ? cuenta->pw_dir : "";
}

// The base directory rules hold relative folders invalid, to be ignored.
bool CarpetaValida(std::string_view carpeta) {
    return !carpeta.empty() && carpeta.front() == '/';
}

// $variable/Tildora where the variable holds a valid folder, otherwise ~/defecto/Tildora.
std::string CarpetaPrograma(const char* variable, const char* defecto) {
    if (const char* suya = std::getenv(variable); suya && CarpetaValida(suya))
        return std::string(suya) + "/Tildora";
    const std::string casa = CarpetaCasa();
    return casa.empty() ? "" : casa + "/" + defecto + "/Tildora";
}

}  // namespace

std::string CarpetaDatosPrograma() {
    return CarpetaPrograma("XDG_DATA_HOME", ".local/share");
}

std::string CarpetaConfiguracionPrograma() {
    return CarpetaPrograma("XDG_CONFIG_HOME", ".config");
}

std::vector<std::string> CarpetasDeLista(std::string_view lista) {
    std::vector<std::string> carpetas;
    size_t inicio = 0;
    while (inicio <= lista.size()) {
        const size_t fin = std::min(lista.find(':', inicio), lista.size());
        std::string_view carpeta = lista.substr(inicio, fin - inicio);
        inicio = fin + 1;
        if (!CarpetaValida(carpeta))
            continue;
        while (carpeta.size() > 1 && carpeta.back() == '/')
            carpeta.remove_suffix(1);
        carpetas.emplace_back(carpeta);
    }
    return carpetas;
}

std::vector<std::string> CarpetasDatosSistema() {
    const char* variable = std::getenv("XDG_DATA_DIRS");
    return CarpetasDeLista(variable && *variable ? variable : "/usr/local/share/:/usr/share/");
}
