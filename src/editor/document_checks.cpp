// The document's checks: each row's, kept as the rows change, and the set's, gathered from them.
#include "document.h"

#include <QHash>

#include <algorithm>
#include <iterator>

#include "text_bytes.h"

namespace {

// Where the code point numbered enCaracteres stands in the text's UTF-16.
int PosicionEnTexto(const QString& texto, int enCaracteres) {
    qsizetype i = 0;
    for (int n = 0; n < enCaracteres && i < texto.size(); ++n)
        i += texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()
                 ? 2
                 : 1;
    return static_cast<int>(i);
}

// Copies of one record share their text's data, so most comparisons end at the pointer.
bool MismoTexto(const QString& a, const QString& b) {
    return a.constData() == b.constData() || a == b;
}

}  // namespace

TDocumento::TRevision TDocumento::Revisa(const TPreguntaEditada& pregunta,
                                         const TPregunta& enBytes) {
    TRevision revision;
    const int fila = -1;  // set when the problems are handed out
    revision.Problemas =
        CompruebaCaracteres(pregunta.Tema.toStdU32String(), pregunta.Texto.toStdU32String(), fila);
    for (TProblema& problema : revision.Problemas)
        if (problema.Posicion >= 0)
            problema.Posicion = PosicionEnTexto(pregunta.Texto, problema.Posicion);
    for (std::vector<TProblema> encontrados :
         {CompruebaPregunta(enBytes, fila, LongitudRegistro(enBytes)),
          CompruebaRedaccion(enBytes, fila)})
        for (TProblema& problema : encontrados)
            revision.Problemas.push_back(std::move(problema));
    revision.Porcentaje = PorcentajeLegible(enBytes);
    revision.Huella = qHash(pregunta.Texto);
    return revision;
}

void TDocumento::Comprueba(int fila) {
    const TPreguntaEditada& pregunta = Pregunta(fila);
    TRevision& revision = revisiones_[static_cast<size_t>(fila)];
    revision = Revisa(pregunta, EnBytes(pregunta));
    if (RevisaOrtografia)
        for (TProblema& problema : RevisaOrtografia(pregunta))
            revision.Problemas.push_back(std::move(problema));
    AnotaProblemas(fila);
}

void TDocumento::AnotaProblemas(int fila) const {
    if (indiceAnticuado_)
        return;
    if (revisiones_[static_cast<size_t>(fila)].Problemas.empty())
        filasConProblemas_.erase(fila);
    else
        filasConProblemas_.insert(fila);
}

void TDocumento::QuitaDelIndice(int fila) const {
    if (indiceAnticuado_)
        return;
    const QString& texto = Pregunta(fila).Texto;
    const auto grupo = filasPorHuella_.find(revisiones_[static_cast<size_t>(fila)].Huella);
    if (texto.isEmpty() || grupo == filasPorHuella_.end())
        return;
    std::vector<int>& filas = *grupo;
    const auto donde = std::lower_bound(filas.begin(), filas.end(), fila);
    if (donde == filas.end() || *donde != fila)
        return;
    const auto siguiente = filas.erase(donde);
    // Leaving as the first of its text makes the next row of that text the first.
    if (filasRepetidas_.erase(fila) == 0)
        for (auto otra = siguiente; otra != filas.end(); ++otra)
            if (MismoTexto(Pregunta(*otra).Texto, texto)) {
                filasRepetidas_.erase(*otra);
                break;
            }
    if (filas.empty())
        filasPorHuella_.erase(grupo);
}

void TDocumento::PonEnIndice(int fila) const {
    if (indiceAnticuado_)
        return;
    const QString& texto = Pregunta(fila).Texto;
    if (texto.isEmpty())
        return;
    std::vector<int>& filas = filasPorHuella_[revisiones_[static_cast<size_t>(fila)].Huella];
    const auto donde = filas.insert(std::lower_bound(filas.begin(), filas.end(), fila), fila);
    const bool repetida = std::any_of(
        filas.begin(), donde, [&](int otra) { return MismoTexto(Pregunta(otra).Texto, texto); });
    if (repetida) {
        filasRepetidas_.insert(fila);
        return;
    }
    // Arriving before the first of its text makes that one a repetition.
    for (auto otra = donde + 1; otra != filas.end(); ++otra)
        if (MismoTexto(Pregunta(*otra).Texto, texto)) {
            filasRepetidas_.insert(*otra);
            break;
        }
}

void TDocumento::AseguraIndice() const {
    if (!indiceAnticuado_)
        return;
    indiceAnticuado_ = false;
    filasPorHuella_.clear();
    filasConProblemas_.clear();
    filasRepetidas_.clear();
    for (int fila = 0; fila < Cuenta(); ++fila) {
        AnotaProblemas(fila);
        PonEnIndice(fila);
    }
}

void TDocumento::CompruebaDeNuevo() {
    for (int fila = 0; fila < Cuenta(); ++fila)
        Comprueba(fila);
    if (Cuenta() > 0)
        emit dataChanged(index(0, 0), index(Cuenta() - 1, NumColumnas - 1));
}

bool TDocumento::ClaveFalla() const {
    return !revisiones_.empty() && revisiones_.front().Porcentaje < kPorcentajeLegibleMinimo;
}

std::vector<TProblema> TDocumento::Problemas() const {
    std::vector<TProblema> problemas = CompruebaTotales(Cuenta(), cuentaTemas_.size(), nullptr);
    if (Cuenta() == 0)
        return problemas;
    AseguraIndice();
    // Row 0 always: the key rule is its problem.
    std::vector<int> filas{0};
    std::set_union(filasConProblemas_.begin(), filasConProblemas_.end(), filasRepetidas_.begin(),
                   filasRepetidas_.end(), std::back_inserter(filas));
    filas.erase(std::unique(filas.begin(), filas.end()), filas.end());
    for (const int fila : filas) {
        for (TProblema& problema : ProblemasDe(fila))
            problemas.push_back(std::move(problema));
        if (filasRepetidas_.count(fila) == 0)
            continue;
        const QString& texto = Pregunta(fila).Texto;
        for (const int otra :
             *filasPorHuella_.constFind(revisiones_[static_cast<size_t>(fila)].Huella))
            if (MismoTexto(Pregunta(otra).Texto, texto)) {
                problemas.push_back({TProblema::TTipo::PreguntaRepetida, fila, otra});
                break;
            }
    }
    return problemas;
}

std::vector<TProblema> TDocumento::ProblemasDe(int fila) const {
    std::vector<TProblema> problemas;
    if (fila == 0 && ClaveFalla())
        problemas.push_back({TProblema::TTipo::ClaveIlegible, 0, revisiones_.front().Porcentaje});
    for (TProblema problema : revisiones_.at(static_cast<size_t>(fila)).Problemas) {
        problema.Pregunta = fila;
        problemas.push_back(problema);
    }
    return problemas;
}

int TDocumento::MasLegible() const {
    std::vector<int> porcentajes;
    porcentajes.reserve(revisiones_.size());
    for (const TRevision& revision : revisiones_)
        porcentajes.push_back(revision.Porcentaje);
    return ::MasLegible(porcentajes);
}

QString TDocumento::Mensaje(const TProblema& problema) const {
    return QString::fromStdString(problema.Mensaje(idioma_));
}

QString TDocumento::AvisoFaltas() const {
    int faltas = 0;
    for (const TProblema& problema : Problemas())
        faltas += problema.Tipo == TProblema::TTipo::RespuestaDesconocida ||
                  problema.Tipo == TProblema::TTipo::PalabraDesconocida;
    if (faltas == 0)
        return {};
    return Traduce("Quedan %1 faltas de ortografía por revisar en Problemas.",
                   "Queden %1 faltes d'ortografia per revisar en Problemes.")
        .arg(faltas);
}
