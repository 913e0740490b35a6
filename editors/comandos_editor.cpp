// The commands of the table editors: each builds a command of edit/ and runs it through the
// project's history, then shows the table again.
#include <QGuiApplication>
#include <QScreen>

#include "editors/editor_tabla.h"
#include "editors/modelo_tabla.h"
#include "model/comandos_archivo.h"
#include "model/referencias.h"
#include "model/texto.h"
#include "widgets/interaccion_qt.h"
#include "widgets/referencia.h"

namespace cauzal::gui {

namespace {

// Builds a message box description. The defaults give a yes/no question with "Sí" preselected and
// the question icon, so most callers pass only the text and the title.
Mensaje Pregunta(std::string texto, std::string titulo, Botones botones = Botones::SiNo,
                 Respuesta porDefecto = Respuesta::Si, Icono icono = Icono::Pregunta) {
  Mensaje m;
  m.texto = std::move(texto);
  m.titulo = std::move(titulo);
  m.icono = icono;
  m.botones = botones;
  m.porDefecto = porDefecto;
  return m;
}

}  // namespace

void EditorTabla::Avisar(const Mensaje& m) { ui_.Mostrar(m); }

std::optional<std::string> EditorTabla::Pedir(const std::string& pregunta, const std::string& titulo,
                                              const std::string& propuesto) {
  return ui_.PedirTexto(pregunta, titulo, propuesto);
}

// Takes the cursor back to a valid cell after a command and reopens the edit box there. Each
// coordinate is at least 1, so a Fila() or Columna() of 0 still lands in the table: Fila() 0 and
// Columna() 3 go to row 1, column 3.
void EditorTabla::VolverACelda() {
  IrA(std::max(1, Fila()), std::max(1, Columna()));
  rejilla_->AbrirCelda();
}

// A null command is ignored, so callers can pass a builder's result straight in when the builder
// had nothing to do.
void EditorTabla::Ejecutar(std::unique_ptr<Comando> c) {
  if (c) doc_.Ejecutar(std::move(c));
}

// A refused confirmation shows its warning, if it carries one, and runs nothing. An accepted one
// without a command also does nothing. Only after a command has run does the cursor go back to the
// cell.
void EditorTabla::Ejecutar(Confirmacion c) {
  if (!c.aceptada) {
    if (c.aviso) Avisar(*c.aviso);
    return;
  }
  if (!c.comando) return;
  Ejecutar(std::move(c.comando));
  VolverACelda();
}

// Refreshes the undo and redo actions from the history; the check on `deshacer_` alone guards both
// actions. When the history gives an empty name, trimmed() drops the trailing space, so the text
// reads just "Deshacer" or "Rehacer".
void EditorTabla::ActualizarMenu() {
  if (!deshacer_) return;
  deshacer_->setEnabled(historial_.PuedeDeshacer());
  deshacer_->setText(QString::fromStdString("Deshacer " + historial_.NombreDeshacer()).trimmed());
  rehacer_->setEnabled(historial_.PuedeRehacer());
  rehacer_->setText(QString::fromStdString("Rehacer " + historial_.NombreRehacer()).trimmed());
}

void EditorTabla::Deshacer() {
  // Typing not yet committed is dropped first; the next Ctrl+Z takes back the last change.
  if (DescartarTecleado(*rejilla_)) return;
  // With nothing to undo, nothing happens. After an undo the edit box reopens on the current cell.
  if (!historial_.PuedeDeshacer()) return;
  doc_.Deshacer();
  VolverACelda();
}

void EditorTabla::Rehacer() {
  // The typing in the edit box must be confirmed first; if ConfirmarCelda returns false, nothing
  // is redone.
  if (!ConfirmarCelda() || !historial_.PuedeRehacer()) return;
  doc_.Rehacer();
  VolverACelda();
}

void EditorTabla::Grabar() {
  // The document is marked saved only when the save completed. The snapshot `copia_` that
  // RevertirCambios brings back is retaken after each save, except for the diameters table, which
  // has no revert.
  if (GrabarProyecto(sesion_, false) != Resultado::Completado) return;
  doc_.Grabado();
  if (tipo_ != TipoEditor::Diametros) copia_ = TomarCopia(sesion_.proyecto, tipo_);
}

void EditorTabla::Buscar(bool repetir) {
  // The text is asked for on a new search, or on a repeat when none is kept. The answer is trimmed
  // and kept, so a blank answer clears the kept text and stops. The search starts from the current
  // cell, and a found cell is scrolled to the top of the grid.
  if (!repetir || ultimoTexto_.empty()) {
    auto t = Pedir("Introduzca el Texto a Buscar", "Buscar Texto", ultimoTexto_);
    if (!t) return;
    ultimoTexto_ = Recortar(*t);
    if (ultimoTexto_.empty()) return;
  }
  auto celda = BuscarTexto(sesion_.proyecto, diseno_, Fila(), Columna(), ultimoTexto_);
  if (!celda) {
    Mensaje m;
    m.texto = "No se encontró el texto \"" + ultimoTexto_ + "\"";
    m.icono = Icono::Informacion;
    Avisar(m);
    return;
  }
  IrA(celda->first, celda->second);
  rejilla_->scrollTo(rejilla_->currentIndex(), QAbstractItemView::PositionAtTop);
}

void EditorTabla::BuscarElemento(bool repetir) {
  // Works like Buscar, but the kept element changes only when a non-blank answer is given, so a
  // blank answer keeps the previous one.
  std::string texto = ultimoElemento_;
  if (!repetir || texto.empty()) {
    std::optional<std::string> t;
    switch (tipo_) {
      case TipoEditor::Camaras: t = Pedir("Introduzca la Cámara Buscar", "Buscar Cámara", texto); break;
      case TipoEditor::Tramos: t = Pedir("Introduzca el Tramo Buscar", "Buscar Tramo", texto); break;
      case TipoEditor::Diametros:
        t = Pedir("Introduzca el Diámetro Nominal a Buscar", "Buscar Diámetro", texto);
        break;
    }
    if (!t) return;
    texto = Recortar(*t);
    if (texto.empty()) return;
    ultimoElemento_ = texto;
  }
  // A section is named by its two chambers joined by '-', as in "1-3". A text without a dash is
  // refused before any search.
  if (tipo_ == TipoEditor::Tramos && texto.find('-') == std::string::npos) {
    Avisar(Pregunta("No especificó un tramo (ej: 1-3)", "No hay tramo", Botones::Aceptar,
                    Respuesta::Aceptar, Icono::Exclamacion));
    return;
  }
  int fila = cauzal::BuscarElemento(sesion_.proyecto, diseno_, texto, seps_.decimal);
  // Row 0 means the element was not found, and nothing is shown, unlike Buscar. A found row gets
  // the cursor in the first column after the fixed ones.
  if (fila == 0) return;
  IrA(fila, diseno_.fijas + 1);
  rejilla_->scrollTo(rejilla_->currentIndex(), QAbstractItemView::PositionAtTop);
}

void EditorTabla::Llenar() {
  // Only columns that Llenable allows can be filled. A cancelled or blank answer stops; otherwise
  // the untrimmed text goes to LlenarColumna together with the current row.
  if (!Llenable(diseno_, Columna())) return;
  auto t = Pedir("Introduzca el Valor para llenar la columna", "Llenar Columna", "");
  if (!t || Recortar(*t).empty()) return;
  Ejecutar(LlenarColumna(sesion_.proyecto, diseno_, Fila(), Columna(), *t, seps_));
}

void EditorTabla::Factor() {
  // Only the diameter column can be multiplied; a `columnaDiametro` of 0 means the table has none.
  if (diseno_.columnaDiametro == 0 || Columna() != diseno_.columnaDiametro) return;
  auto t = Pedir("Introduzca el Factor para multiplicar los Diámetros", "Multiplicar Columna", "");
  if (!t || Recortar(*t).empty()) return;
  Ejecutar(FactorColumna(sesion_.proyecto, diseno_, Fila(), *t, seps_));
}

void EditorTabla::Ordenar() {
  // Only the chambers table can be sorted, and only after an explicit "Sí".
  if (tipo_ != TipoEditor::Camaras) return;
  if (ui_.Mostrar(Pregunta("En realidad desea Ordenar las Cámaras?", "Ordenar Cámaras")) != Respuesta::Si)
    return;
  Ejecutar(std::make_unique<OrdenarCamaras>(sesion_.proyecto));
  VolverACelda();
}

void EditorTabla::InsertarFila() {
  Proyecto& p = sesion_.proyecto;
  // A chamber is added at the end, and the cursor goes to its row, column 1. A section is inserted
  // empty at the current row, and the cursor stays on that row and column. The diameters table
  // gets nothing. IrA runs after VolverACelda, so it decides the final cell.
  if (tipo_ == TipoEditor::Camaras) {
    Ejecutar(AgregarCamaraAlFinal(p));
    VolverACelda();
    IrA(p.NumCamaras(), 1);
  } else if (tipo_ == TipoEditor::Tramos) {
    const int fila = std::max(1, Fila()), col = std::max(1, Columna());
    Ejecutar(InsertarTramoVacio(p, fila, sesion_.DiametrosEnMilimetros));
    VolverACelda();
    IrA(fila, col);
  }
}

void EditorTabla::EliminarFila() {
  Proyecto& p = sesion_.proyecto;
  const int fila = Fila();
  if (tipo_ == TipoEditor::Camaras) {
    // The last chamber or section is never deleted; a beep answers instead. A chamber joined by
    // sections asks first, listing each of them by its chamber names, with "No" preselected. A
    // chamber with no sections is deleted without asking.
    if (p.NumCamaras() <= 1) return ui_.Pitido();
    const std::string etiqueta = p.Nombre(fila);
    std::vector<int> tramos = TramosDeCamara(p, fila);
    if (!tramos.empty()) {
      std::string texto = "ATENCION: Al eliminar la cámara " + etiqueta + " también se eliminarán " + "los tramos ";
      for (int t : tramos)
        texto += p.Nombre(static_cast<int>(p.TablaTramos(t, 1))) + "-" +
                 p.Nombre(static_cast<int>(p.TablaTramos(t, 2))) + ", ";
      texto += std::string(" porque concurren a dicha cámara.") + "\n" + "\n" +
               "En realidad desea eliminar la cámara " + etiqueta + "?";
      if (ui_.Mostrar(Pregunta(texto, "Eliminar Cámara", Botones::SiNo, Respuesta::No, Icono::Critico)) !=
          Respuesta::Si)
        return;
    }
    Ejecutar(EliminarCamaraConTramos(p, fila));
  } else if (tipo_ == TipoEditor::Tramos) {
    if (p.NumTramos() <= 1) return ui_.Pitido();
    Ejecutar(std::make_unique<EliminarFilas>("Eliminar Tramo", TablaEditada::Tramos, fila));
  } else {
    return;
  }
  VolverACelda();
}

void EditorTabla::CortarTramo() {
  Proyecto& p = sesion_.proyecto;
  if (tipo_ != TipoEditor::Tramos) return;
  if (p.NumTramos() <= 1) return ui_.Pitido();
  const int fila = Fila();
  // The whole row of section values is copied into `cortado_` before the row is deleted, so
  // PegarTramo can put it back. A later cut replaces an earlier one.
  cortado_ = std::vector<float>(p.TablaTramos.Fila(fila), p.TablaTramos.Fila(fila) + p.TablaTramos.Columnas());
  Ejecutar(std::make_unique<EliminarFilas>("Cortar Tramo", TablaEditada::Tramos, fila));
  VolverACelda();
}

void EditorTabla::PegarTramo() {
  // The cut row is inserted at the current row and `cortado_` is emptied, so a cut row can be
  // pasted only once.
  if (tipo_ != TipoEditor::Tramos || !cortado_) return;
  Ejecutar(std::make_unique<InsertarFilas>("Pegar Tramo", TablaEditada::Tramos, Fila(), std::move(*cortado_)));
  cortado_.reset();
  VolverACelda();
}

void EditorTabla::Copiar() {
  // In text mode, copying takes the edit box's selected text. Otherwise it takes the bounding
  // rectangle of all selected ranges, with the 0-based indexes turned into 1-based rows and
  // columns: ranges over rows 2–4 and row 7 give f1 = 3 and f2 = 8. With no selection, only the
  // current cell is copied.
  if (CeldaRejilla* c = rejilla_->Celda(); c && c->ModoTexto()) return c->copy();
  int f1 = Fila(), f2 = Fila(), c1 = Columna(), c2 = Columna();
  const auto rangos = rejilla_->selectionModel()->selection();
  if (!rangos.isEmpty()) {
    f1 = c1 = 1 << 30;
    f2 = c2 = -1;
    for (const QItemSelectionRange& r : rangos) {
      f1 = std::min(f1, r.top() + 1), f2 = std::max(f2, r.bottom() + 1);
      c1 = std::min(c1, r.left() + 1), c2 = std::max(c2, r.right() + 1);
    }
  }
  // Nothing is copied when the rows start before 1 or the range is empty.
  if (f1 < 1 || f2 < f1) return;
  escribirPortapapeles(QString::fromStdString(CopiarBloque(sesion_.proyecto, diseno_, f1, c1, f2, c2, seps_)));
}

void EditorTabla::PegarBloque(bool columna) {
  Proyecto& p = sesion_.proyecto;
  // The clipboard text is read into a block. When the block runs past the last row, the user is
  // asked whether to add the missing rows (not in the diameters table): "Cancelar" stops, "No"
  // pastes without adding rows. The wait cursor stays on only while Pegar builds the confirmation.
  Bloque b = LeerBloque(leerPortapapeles().toStdString(), !columna);
  if (b.empty()) return;
  const int fila = Fila(), col = Columna();
  bool agregar = false;
  if (int faltan = FilasFaltantes(p, diseno_, fila, b); faltan > 0 && tipo_ != TipoEditor::Diametros) {
    Respuesta r = ui_.Mostrar(Pregunta("Lo pegado pasa de la última fila de la tabla." + std::string("\n") +
                                           "Desea agregar " + std::to_string(faltan) + (faltan == 1 ? " fila?" : " filas?"),
                                       "Pegar", Botones::SiNoCancelar));
    if (r == Respuesta::Cancelar) return;
    agregar = r == Respuesta::Si;
  }
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  Confirmacion c = Pegar(p, diseno_, fila, col, b, agregar, seps_, columna);
  QGuiApplication::restoreOverrideCursor();
  Ejecutar(std::move(c));
}

void EditorTabla::RevertirCambios() {
  // Runs a command that brings back the snapshot `copia_` taken at the last save. The diameters
  // table has no snapshot.
  if (tipo_ == TipoEditor::Diametros) return;
  Ejecutar(Revertir(sesion_.proyecto, copia_));
  VolverACelda();
}

void EditorTabla::DiametrosDefecto() {
  // Only for the diameters table, and only after "Aceptar". The cursor then goes to the last
  // diameter row, column 2.
  if (tipo_ != TipoEditor::Diametros) return;
  Mensaje m = Pregunta("Está seguro desea aplicar a la tabla diámetros internos" + std::string("\n") +
                           "iguales a los diámetros nominales?" + "\n",
                       "Diámetros por defecto", Botones::AceptarCancelar, Respuesta::Aceptar);
  if (ui_.Mostrar(m) != Respuesta::Aceptar) return;
  Ejecutar(cauzal::DiametrosPorDefecto(sesion_.proyecto, sesion_.DiametrosComerciales));
  VolverACelda();
  IrA(sesion_.proyecto.NumDiametros(), 2);
}

void EditorTabla::ElegirDiametro() {
  std::optional<QString> valor;
  // A set `elegirDiametro` replaces the reference window as the source of the value. Otherwise the
  // window lists the nominal diameters in mm or inches. It is placed at the right edge of the open
  // edit box, or at the middle of the editor when no box is open, and 16 pixels below the editor's
  // top. A value of "CONTROLTAB" is not taken as a choice.
  if (elegirDiametro) {
    valor = elegirDiametro();
  } else {
    const bool mm = sesion_.DiametrosEnMilimetros;
    DescripcionReferencia d;
    d.tabla = {ArchivoDiametros(mm), 6, "Diámetros Nominales",
               {{1, 4, mm ? " Diámetro (mm) " : " Diámetro (pulg) ", 160, false}}};
    d.filasVisibles = 14;
    QWidget* celda = rejilla_->Celda();
    QPoint borde = celda ? celda->mapToGlobal(QPoint(celda->width(), 0)) : mapToGlobal(QPoint(width() / 2, 0));
    d.posicion = QPoint(borde.x(), geometry().top() + 16);
    Ventana ventana(sesion_, ui_, d, this);
    if (!ventana.Abierta()) return;
    ventana.exec();
    if (ventana.Valor() && *ventana.Valor() != "CONTROLTAB") valor = QString::fromStdString(*ventana.Valor());
  }
  // The value waits in the edit box; the next move commits it.
  if (valor && Columna() == diseno_.columnaDiametro)
    if (CeldaRejilla* c = rejilla_->Celda()) c->setText(valor->trimmed());
}

}  // namespace cauzal::gui
