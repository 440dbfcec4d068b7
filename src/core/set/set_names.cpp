#include "core/set/set_names.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "core/base/binary_file.h"

namespace {

// The part of the name from its point on, as ".ind" in lower case: ".IND" gives ".ind".
bool ExtensionEs(std::string_view nombre, size_t desde, std::string_view extension) {
    return nombre.size() == desde + extension.size() &&
           std::equal(
               nombre.begin() + static_cast<std::ptrdiff_t>(desde), nombre.end(), extension.begin(),
               [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

bool EsNombreConjunto(const std::string& ruta) {
    const std::string desnudo = NombreDesnudo(ruta);
    const size_t base = NombreSinExtension(desnudo).size();
    return base > 0 && ExtensionEs(desnudo, base, kExtensionPreguntas);
}

std::string NombreIndice(const std::string& nombre) {
    const std::string minusculas = CambiaExtension(nombre, std::string(kExtensionIndice));
    if (ExisteFichero(minusculas))
        return minusculas;
    const std::string desnudo = NombreDesnudo(nombre);
    const std::string suya = desnudo.substr(NombreSinExtension(nombre).size());
    std::string extension(kExtensionIndice);
    for (size_t i = 1; i < extension.size() && i < suya.size(); ++i)
        if (std::isupper(static_cast<unsigned char>(suya[i])))
            extension[i] =
                static_cast<char>(std::toupper(static_cast<unsigned char>(extension[i])));
    if (const std::string enSuCaso = CambiaExtension(nombre, extension); ExisteFichero(enSuCaso))
        return enSuCaso;
    const std::string carpeta = nombre.substr(0, nombre.size() - desnudo.size());
    std::vector<std::string> candidatos;
    std::error_code error;
    for (const auto& entrada :
         std::filesystem::directory_iterator(carpeta.empty() ? "." : carpeta, error)) {
        const std::string otro = entrada.path().filename().string();
        if (EsIndiceDe(otro, desnudo) && ExisteFichero(carpeta + otro))
            candidatos.push_back(otro);
    }
    if (candidatos.empty())
        return minusculas;
    // The same choice on every run, whatever order the folder lists its files in.
    return carpeta + *std::min_element(candidatos.begin(), candidatos.end());
}

bool EsIndiceDe(const std::string& indice, const std::string& rutaPreg) {
    const std::string base = NombreSinExtension(rutaPreg);
    return indice.starts_with(base) && ExtensionEs(indice, base.size(), kExtensionIndice);
}

std::string NombreConfiguracion(const std::string& nombreFichero) {
    return CambiaExtension(NombreDesnudo(nombreFichero), ".cfg");
}

std::string NombreHistoria(const std::string& nombreFichero) {
    return CambiaExtension(NombreDesnudo(nombreFichero), ".his");
}

std::string NombreProgreso(const std::string& nombreFichero) {
    return CambiaExtension(NombreDesnudo(nombreFichero), ".prg");
}
