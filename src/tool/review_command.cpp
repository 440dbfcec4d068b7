#include "review_command.h"

#include <ctime>

#include "command_support.h"
#include "commands.h"
#include "core/base/data_folder.h"
#include "core/learning/progress.h"
#include "core/learning/review_schedule.h"
#include "core/set/question_files.h"
#include "core/set/settings_lookup.h"
#include "core/set/topic_scan.h"
#include "tool_language.h"

int MuestraRepaso(const std::vector<std::string>& argumentos, std::ostream& salida,
                  std::ostream& errores) {
    if (argumentos.size() != 1 || argumentos[0].starts_with("-"))
        throw TErrorUso(Rellena(Tr("'%1' takes one question file (SET.preg)"), {"review"}),
                        "review");
    const std::string& nombre = argumentos[0];
    ValidaConjunto(nombre, errores);
    const std::string carpeta = CarpetaDatosPrograma();
    if (carpeta.empty())
        throw TFallo(Tr("no home folder, so no program data folder"));
    // Read only: a damaged file is the program's to keep aside, when the learner is there.
    TProgreso progreso;
    const std::string ruta = carpeta + "/" + NombreProgreso(nombre);
    if (LeeProgreso(ruta, progreso) == TEstadoProgreso::Danado) {
        errores << Rellena(Tr("warning: %1: %2"),
                           {ruta, Tr("damaged or unreadable; nothing is due")})
                << "\n";
        return kSalidaBien;
    }
    // The questions the program's "N to review" counts: those of the topics its settings tick.
    TFicherosPreguntas ficheros;
    ficheros.Abre(nombre);
    TLista temas;
    TTemasDePregunta temaDePregunta;
    LeeTemas(ficheros, temas, temaDePregunta);
    TConfiguracion configuracion;
    const TConfiguracionLeida leida =
        LeeConfiguracionConjunto(nombre, carpeta + "/", configuracion, temas);
    if (leida.Aviso)
        errores << Rellena(Tr("warning: %1: %2"), {leida.Ruta, UneAviso(*leida.Aviso)}) << "\n";
    errores << (leida.Ruta.empty() || leida.Aviso
                    ? std::string(Tr("topics: the program's defaults"))
                    : Rellena(Tr("topics: as ticked in %1"), {leida.Ruta}))
            << "\n";
    ConciliaProgreso(progreso, HuellasPreguntas(ficheros));
    for (const uint16_t numero : PreguntasPendientes(progreso, std::time(nullptr), [&](uint16_t n) {
             return TemaSeleccionado(temas, temaDePregunta, n);
         }))
        salida << numero << "\n";
    return kSalidaBien;
}
