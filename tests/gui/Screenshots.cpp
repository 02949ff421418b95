// Saves PNG pictures of the main window in each mode, while busy, of the kinds of dialog, of
// the analysis panel (on small ERP databases made for the pictures) and of the dataset viewer,
// into the folder given as the only argument.
#include "DataSetData.h"
#include "FrameAnalisarBanco.h"
#include "FrameDialogBasic.h"
#include "FrameDialogReturn.h"
#include "IconButton.h"
#include "LibMensagem.h"
#include "MainWindow.h"
#include "analisar/AnaliseBanco.h"
#include "erpdb/Builders.h"
#include "erpdb/ErpDatabase.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <iostream>

namespace {

using namespace lunavia;

/// No database is opened for pictures.
class NoConnections : public run::IConnectionFactory {
public:
  // Both factory methods return nullptr, so the window is built without any database connection.
  std::unique_ptr<TConnection> NewFirebird() override { return nullptr; }
  std::unique_ptr<TConnection> NewMySQL() override { return nullptr; }
};

// Set once in main from the only argument and read by Save to build each file path.
QString folder;
// Counted up for each picture that could not be saved, for a panel or viewer window that did not
// appear, and for an exception in Panels. A nonzero count makes the program exit with 1.
int failures = 0;

void Save(QWidget& AWidget, const QString& AName) {
  // Pending layout and paint events run first, so the grab shows changes just made, such as
  // setText, a checked radio or a hover.
  QApplication::processEvents();
  // For example, folder "out" and name "dialogo-aviso" give "out/dialogo-aviso.png".
  const QString file = QDir(folder).filePath(AName + QStringLiteral(".png"));
  // grab renders the widget to a pixmap, and save picks the format from the ".png" suffix. A
  // failed save is reported and counted, and the run goes on.
  if (!AWidget.grab().save(file)) {
    std::cerr << "não foi possível gravar " << file.toStdString() << '\n';
    ++failures;
  } else {
    std::cout << file.toStdString() << '\n';
  }
}

/// Shows a dialog over the window, saves a picture of the window with it and closes it.
void ShotDialog(QWidget& AWindow, const QString& AName, const std::function<void()>& AShow) {
  // The timer is armed before AShow because the shot must run while AShow is still inside its
  // call. 150 ms gives the dialog time to appear. The window is captured by reference and lives in
  // main for the whole run.
  QTimer::singleShot(150, [&AWindow, AName] {
    Save(AWindow, AName);
    // If no dialog is current, or the current one is not a TFrameDialogReturn, nothing is closed.
    auto* dialog = qobject_cast<gui::TFrameDialogReturn*>(gui::TFrameDialogBasic::CurrentDialog());
    if (dialog) dialog->HideFrame();
  });
  AShow();
}

void Type(QWidget& AWindow, const char* AEdit, const QString& AText) {
  // The child is found by object name and used without a check, so the name must exist in the
  // window.
  AWindow.findChild<QLineEdit*>(QString::fromLatin1(AEdit))->setText(AText);
}

void Choose(QWidget& AWindow, const char* ARadio) {
  AWindow.findChild<QRadioButton*>(QString::fromLatin1(ARadio))->setChecked(true);
}

/// A small ERP database for the analysis panel: `ASemCPF` customers without a document,
/// `APares` pairs of customers with the same document and name, and the initial load done
/// when `ACarga`.
std::unique_ptr<TConnection> AnalysisDatabase(const QTemporaryDir& ADir, const QString& AName,
                                              int ASemCPF, int APares, bool ACarga) {
  // The file lives in ADir, so it goes away when the temporary folder does.
  const std::string path = ADir.filePath(AName).toStdString();
  erpdb::CreateErpDatabase(path);
  auto db = erpdb::OpenErpDatabase(path);
  for (int i = 0; i < ASemCPF; ++i)
    erpdb::AddCliente(*db, "CLIENTE SEM DOCUMENTO " + std::to_string(i + 1), Value{});
  for (int i = 0; i < APares; ++i) {
    // For example, i = 0 gives "100.456.789-00" and i = 12 gives "112.456.789-02". The prefix
    // keeps each pair's document distinct.
    const std::string cpf = std::to_string(100 + i) + ".456.789-0" + std::to_string(i % 10);
    // Two customers with the same name and document make one repeated pair.
    for (int copy = 0; copy < 2; ++copy)
      erpdb::AddCliente(*db, "CLIENTE REPETIDO " + std::to_string(i + 1), cpf);
  }
  // The dictionary entry for CLIENTES is added only when ACarga is set.
  if (ACarga) erpdb::AddDictionaryEntry(*db, 2, "CLIENTES", 1, std::string("c0ffee"));
  return db;
}

/// Shows the analysis panel over the window, lets `AAct` change it, saves a picture and
/// closes it.
void ShotPanel(QWidget& AWindow, const QString& AName, analisar::TAnaliseBanco& AAnalise,
               const QString& ATitle,
               const std::function<void(gui::TFrameAnalisarBanco&)>& AAct = {}) {
  // This uses the same timer-before-call order as ShotDialog. AAct is captured by copy, so the
  // lambda holds its own callable.
  QTimer::singleShot(150, [&AWindow, AName, AAct] {
    auto* panel = qobject_cast<gui::TFrameAnalisarBanco*>(gui::TFrameDialogBasic::CurrentDialog());
    // When the current dialog is not the analysis panel, no picture is taken and a failure is
    // counted.
    if (!panel) {
      std::cerr << "o painel de análise não apareceu: " << AName.toStdString() << '\n';
      ++failures;
      return;
    }
    // AAct runs before Save so that its hover or click shows in the picture.
    if (AAct) AAct(*panel);
    Save(AWindow, AName);
    panel->HideFrame();
  });
  gui::TFrameAnalisarBanco::Analyze(AAnalise, ATitle);
}

void Hover(QWidget* AButton) {
  // Sending Enter straight to the button makes it take its hover look without moving the mouse.
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(AButton, &enter);
}

void Panels(QWidget& AWindow) {
  // Holds every database made for the panels until Panels returns, after the last shot.
  QTemporaryDir dir;
  try {
    // Three customers without a document and two repeated pairs.
    auto inconsistente = AnalysisDatabase(dir, QStringLiteral("INCONSISTENTE.FDB"), 3, 2, false);
    analisar::TAnaliseBanco analise(*inconsistente, true);
    analise.Analisar();
    ShotPanel(AWindow, QStringLiteral("analise-inconsistencias"), analise,
              QStringLiteral("Análise de banco"),
              [](gui::TFrameAnalisarBanco& APanel) { Hover(APanel.LayoutViewComCPFRepetido); });

    // One customer without a document, no pairs, and the initial load done.
    auto carregado = AnalysisDatabase(dir, QStringLiteral("CARREGADO.FDB"), 1, 0, true);
    analisar::TAnaliseBanco comCarga(*carregado, true);
    comCarga.Analisar();
    ShotPanel(AWindow, QStringLiteral("analise-carga-inicial"), comCarga,
              QStringLiteral("Análise de banco"),
              [](gui::TFrameAnalisarBanco& APanel) { Hover(APanel.LayoutPrepareDatabase); });

    // No customers at all and no load.
    auto limpo = AnalysisDatabase(dir, QStringLiteral("LIMPO.FDB"), 0, 0, false);
    analisar::TAnaliseBanco semNada(*limpo, false);
    semNada.Analisar();
    ShotPanel(AWindow, QStringLiteral("analise-ok"), semNada,
              QStringLiteral("Análise do banco de DESTINO (NOVO)"));

    // Reuses the inconsistent database with the flag false and another title. The action clicks
    // the SQL link of the no-document item.
    analisar::TAnaliseBanco copia(*inconsistente, false);
    copia.Analisar();
    ShotPanel(AWindow, QStringLiteral("analise-sql-copiado"), copia,
              QStringLiteral("Análise do banco de ORIGEM (VELHO)"),
              [](gui::TFrameAnalisarBanco& APanel) { APanel.LayoutSQLSemCPF->click(); });
  } catch (const std::exception& error) {
    // Any std::exception while building or analysing stops the remaining panels and counts one
    // failure.
    std::cerr << "painel de análise: " << error.what() << '\n';
    ++failures;
  }
}

void Viewer() {
  // The columns are NOME as text and CODIGO as integer. Each row gives its values in that order.
  std::vector<Column> columns(2);
  columns[0].name = "NOME";
  columns[0].type = SqlType::VarChar;
  columns[1].name = "CODIGO";
  columns[1].type = SqlType::Integer;
  std::vector<Row> rows;
  const char* names[] = {"ANA PAULA SOUZA",   "JOÃO BATISTA LIMA",   "JOANA D'ARC SILVA",
                         "MARIA DAS GRAÇAS",  "JOSÉ CARLOS PEREIRA", "ANTÔNIO FERREIRA",
                         "JOSEFA NASCIMENTO", "MÁRCIO ALVES",        "JOAQUIM MENDES",
                         "BEATRIZ COSTA",     "JOÃO PEDRO ROCHA",    "CLÁUDIA RIBEIRO"};
  // Gives the twelve names the codes 101 to 112, matching the "12 clientes" caption.
  std::int64_t code = 101;
  for (const char* name : names) rows.push_back({std::string(name), code++});
  auto viewer = gui::TLibDataSetData::New(std::move(columns), std::move(rows));
  // The filter is enabled on the NOME column.
  viewer->setWidth(350)
      .setCaption(QStringLiteral("12 clientes sem CPF"))
      .setEnableFilter(true)
      .setFieldFilter(QStringLiteral("NOME"))
      .setHideButtons(false);
  // Armed before Show with 200 ms. Both pictures are taken and the window is closed from inside
  // this callback.
  QTimer::singleShot(200, [] {
    gui::TFrmDataSetDataVCL* window = gui::TLibDataSetData::CurrentWindow();
    if (!window) {
      ++failures;
      return;
    }
    Save(*window, QStringLiteral("visualizador"));
    // The filter text is set before the second picture, and Save's event processing lets the view
    // update first.
    window->EdtFiltro->setText(QStringLiteral("jo"));
    Save(*window, QStringLiteral("visualizador-filtro"));
    window->close();
  });
  viewer->Show();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Fusion style keeps the pictures the same across platforms.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // Exactly one argument, the folder, is required; otherwise the program exits with code 2.
  if (argc != 2) {
    std::cerr << "uso: lunavia_screenshots PASTA\n";
    return 2;
  }
  folder = QString::fromLocal8Bit(argv[1]);
  // mkpath also creates missing parents. Its result is not checked, and a missing folder shows up
  // as failed saves.
  QDir().mkpath(folder);

  NoConnections factory;
  run::IModeSteps steps;
  gui::TfrmMain window(factory, steps);
  window.show();

  // The whole sequence runs in one callback after exec starts, once the window is shown and laid
  // out. Each dialog, panel and viewer opens and closes in turn inside it.
  QTimer::singleShot(400, [&] {
    Save(window, QStringLiteral("janela-analisar-vazia"));
    // The edit and radio names must match the window's object names, since Type and Choose do not
    // check for a missing child.
    Type(window, "edtBancoNovo", QStringLiteral("/srv/vorn/dados/NOVO.FDB"));
    Save(window, QStringLiteral("janela-analisar"));
    Choose(window, "rbGerarScripts");
    Type(window, "edtSchemaMySQL", QStringLiteral("vorn_carga"));
    Save(window, QStringLiteral("janela-matriz"));
    Choose(window, "rbAcertarBancosFilial");
    Type(window, "edtBancoVelho", QStringLiteral("/srv/vorn/dados/VELHO.FDB"));
    Save(window, QStringLiteral("janela-filial"));

    // The window stays busy, with gauge and status set, through the next three dialogs until
    // SetProcessando(false).
    window.SetProcessando(true);
    window.SetGauge(3, 2);
    window.SetStatus(QStringLiteral("Importando CLIENTES..."));
    Save(window, QStringLiteral("janela-processando"));

    ShotDialog(window, QStringLiteral("dialogo-aviso"), [] {
      gui::TLibMensagem::Execute(
          QStringLiteral("Acertar bancos das filiais"),
          QStringLiteral("Essa função deve ser executada APENAS após a primeira sincronização "
                         "da filial.\r\nNUNCA execute mais de 1 vez no mesmo banco.\r\n\r\n"
                         "Deseja continuar com a operação?"),
          tmWarning, {btYes, btNo});
    });
    ShotDialog(window, QStringLiteral("dialogo-confirmacao"), [] {
      gui::TLibMensagem::Execute(QStringLiteral("Importação de clientes"),
                                 QStringLiteral("Deseja importar os clientes do banco VELHO?"),
                                 tmConfirmation, {btYes, btNo});
    });
    // This Execute call takes a trailing false, while dialogo-copiar passes true.
    ShotDialog(window, QStringLiteral("dialogo-resumo"), [] {
      gui::TLibMensagem::Execute(
          QStringLiteral("Bancos acertados"),
          QStringLiteral(
              "Tempo decorrido: 00:03:12\r\n\r\n"
              "\U0001F7E2 Importação de usuários\r\n\U0001F7E2 Importação de clientes\r\n"
              "\U0001F7E2 Importação do financeiro em aberto\r\n"
              "\U0001F7E2 Importação de produtos\r\n\U0001F7E2 Importação de SNGPC\r\n"
              "\U0001F534 Importação dos parâmetros\r\n"
              "\U0001F7E2 Limitar usuários no banco de consulta\r\n"
              "\U0001F7E2 Geração de arquivo de cadastros"),
          false);
    });
    window.SetProcessando(false);
    ShotDialog(window, QStringLiteral("dialogo-erro"), [] {
      gui::TLibMensagem::Execute(
          QStringLiteral("Banco de dados não localizado"),
          QStringLiteral("O caminho do banco informado não é válido.\r\nFavor informar o "
                         "caminho correto.\r\n\r\nVocê pode clicar no botão ao lado para "
                         "procurar o banco."),
          tmError);
    });
    ShotDialog(window, QStringLiteral("dialogo-copiar"), [] {
      gui::TLibMensagem::Execute(QStringLiteral("SQL"),
                                 QStringLiteral("Select\r\n  C.NOME, C.CODIGO\r\nFrom\r\n  "
                                                "CLIENTES C"),
                                 true);
    });
    Panels(window);
    Viewer();
    // Exits with 0 when nothing failed and 1 otherwise. exec then returns this code from main.
    QApplication::exit(failures == 0 ? 0 : 1);
  });
  return QApplication::exec();
}
