// With the system in English, Qt's own texts speak Spanish: the buttons of the file
// dialog and of message boxes, and a message without a title of its own shows the
// program's title.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "model/interaccion.h"
#include "widgets/idioma.h"
#include "widgets/interaccion_qt.h"

using namespace cauzal;

class PruebaIdioma : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QCOMPARE(QLocale::system().language(), QLocale::English);
    QVERIFY(gui::CargarTraduccionesQt(*qApp));
  }

  void ElDialogoDeAbrirHablaCastellano() {
    QFileDialog dialogo(nullptr, "Abrir Proyecto");
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    auto* botones = dialogo.findChild<QDialogButtonBox*>();
    QVERIFY(botones);
    QCOMPARE(botones->button(QDialogButtonBox::Open)->text(), QString("&Abrir"));
    QCOMPARE(botones->button(QDialogButtonBox::Cancel)->text(), QString("Cancelar"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    QCOMPARE(botones->button(QDialogButtonBox::Save)->text(), QString("&Guardar"));
  }

  void UnMensajeSinTituloLlevaElDelPrograma() {
    gui::InteraccionQt ui;
    QString titulo;
    QStringList botones;
    QTimer::singleShot(0, [&] {
      auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!caja) return;
      titulo = caja->windowTitle();
      for (QAbstractButton* b : caja->buttons()) botones << b->text();
      caja->button(QMessageBox::No)->click();
    });
    Mensaje m;
    m.texto = "¿Seguir?";
    m.botones = Botones::SiNo;
    QCOMPARE(ui.Mostrar(m), Respuesta::No);
    QCOMPARE(titulo, QString("Cauzal"));
    botones.sort();
    QCOMPARE(botones, QStringList({"&No", "&Sí"}));
  }
};

int main(int argc, char** argv) {
  // The system's language is English whatever the machine running the test says.
  qputenv("LC_ALL", "en_US.UTF-8");
  qputenv("LANG", "en_US.UTF-8");
  qputenv("LANGUAGE", "en");
  QApplication app(argc, argv);
  PruebaIdioma prueba;
  return QTest::qExec(&prueba, argc, argv);
}

#include "test_idioma.moc"
