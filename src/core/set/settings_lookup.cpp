#include "core/set/settings_lookup.h"

#include "core/base/binary_file.h"
#include "core/base/data_folder.h"
#include "core/set/settings.h"

std::vector<std::string> CarpetasSistema() {
    std::vector<std::string> carpetas;
    for (const std::string& carpeta : CarpetasDatosSistema())
        carpetas.push_back(carpeta + "/Tildora/");
    return carpetas;
}

std::string BuscaConfiguracion(const std::string& nombreFichero, const std::string& carpetaDatos) {
    const std::string nombre = NombreConfiguracion(nombreFichero);
    const std::string propia = carpetaDatos.empty() ? std::string() : carpetaDatos + nombre;
    std::vector<std::string> candidatas{propia};
    for (const std::string& carpeta : CarpetasSistema())
        candidatas.push_back(carpeta + nombre);
    const size_t separador = nombreFichero.find_last_of('/');
    candidatas.push_back(
        (separador == std::string::npos ? std::string() : nombreFichero.substr(0, separador + 1)) +
        nombre);
    for (const std::string& ruta : candidatas)
        if (!ruta.empty() && ExisteFichero(ruta))
            return ruta;
    return propia;
}

TConfiguracionLeida LeeConfiguracionConjunto(const std::string& nombreFichero,
                                             const std::string& carpetaDatos,
                                             TConfiguracion& configuracion, TLista& listaTemas) {
    TConfiguracionLeida leida;
    const std::string ruta = BuscaConfiguracion(nombreFichero, carpetaDatos);
    if (!ruta.empty() && ExisteFichero(ruta))
        leida.Ruta = ruta;
    leida.Aviso = RestauraConfiguracion(ruta, {}, nombreFichero, configuracion, listaTemas);
    return leida;
}
