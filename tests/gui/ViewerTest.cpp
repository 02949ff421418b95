/*
 * Drives the data-set viewer window through Qt Test. Each test builds a four-customer viewer with
 * Customers, configures it through chained setters and hands a callback to WithViewer. WithViewer
 * arms a zero-delay timer before calling Show, so the callback acts on the live window through its
 * public widgets. The callback ends the dialog by key, click or close(), and Show's confirm flag
 * is checked afterwards. Column0 and ClickTitle read the grid's first column and click a header
 * section for the sorting and filtering checks.
 */
#include "DataSetData.h"
#include "GuiHelpers.h"
#include "RowCacheModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace lunavia::test {
namespace {

using gui::TFrmDataSetDataVCL;
using gui::TLibDataSetData;

// Builds a column description with only name and type set; the other Column fields keep their
// defaults.
Column Col(const std::string& AName, SqlType AType) {
  Column column;
  column.name = AName;
  column.type = AType;
  return column;
}

// The rows mix case and accents (maria, João, ana, JOANA), so the sort and prefix-filter
// expectations only hold if comparison ignores case. The CODIGO values are not in name order.
std::unique_ptr<TLibDataSetData> Customers() {
  std::vector<Row> rows = {{std::string("maria"), std::int64_t{3}},
                           {std::string("João"), std::int64_t{1}},
                           {std::string("ana"), std::int64_t{2}},
                           {std::string("JOANA"), std::int64_t{10}}};
  return TLibDataSetData::New({Col("NOME", SqlType::VarChar), Col("CODIGO", SqlType::Integer)},
                              std::move(rows));
}

/// Runs `AShow` after arranging for `AHandle` to act on the viewer window once it is up.
bool WithViewer(TLibDataSetData& AViewer, std::function<void(TFrmDataSetDataVCL&)> AHandle) {
  // The zero-delay timer fires only when an event loop turns, which the tests rely on happening
  // inside Show, so it must be armed before Show is called. The callback polls up to 5000 ms for
  // the window to become current, then waits until it is exposed so clicks and keys reach painted
  // widgets.
  QTimer::singleShot(0, [AHandle] {
    (void)QTest::qWaitFor([] { return TLibDataSetData::CurrentWindow() != nullptr; }, 5000);
    TFrmDataSetDataVCL* window = TLibDataSetData::CurrentWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    AHandle(*window);
    // A callback that leaves the window open is reported as a failure, and the window is closed
    // here so Show can return.
    if (window->isVisible()) {
      ADD_FAILURE() << "the viewer was left open";
      window->close();
    }
  });
  return AViewer.Show();
}

// Reads the display text of column 0 for every row the grid's model currently exposes, in view
// order, so it reflects both sorting and filtering.
QStringList Column0(QTableView& AGrid) {
  QStringList values;
  for (int row = 0; row < AGrid.model()->rowCount(); ++row)
    values << AGrid.model()->index(row, 0).data().toString();
  return values;
}

// Clicks the horizontal middle of the section at half the header height; for example, a section
// starting at 0 with width 120 is clicked at x = 60. sectionViewportPosition is relative to the
// scrolled viewport, so the section must be on screen.
void ClickTitle(QTableView& AGrid, int AColumn) {
  QHeaderView* header = AGrid.horizontalHeader();
  const int x = header->sectionViewportPosition(AColumn) + header->sectionSize(AColumn) / 2;
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(x, header->height() / 2));
}

// With default options, both the button panel and the filter panel stay hidden and the caption
// fills both the window title and the title label. Escape on the grid ends the dialog without
// confirming, so Show returns false.
TEST(Viewer, DefaultsShowAReadOnlyGridWithoutButtonsAndEscapeCloses) {
  auto viewer = Customers();
  viewer->setWidth(350).setCaption("4 clientes sem CPF");
  const bool confirmed = WithViewer(*viewer, [](TFrmDataSetDataVCL& w) {
    EXPECT_EQ(w.windowTitle(), "4 clientes sem CPF");
    EXPECT_EQ(w.LbTitulo->text(), "4 clientes sem CPF");
    EXPECT_EQ(w.width(), 350);
    EXPECT_EQ(w.height(), 463);
    EXPECT_FALSE(w.PnBotoes->isVisible());
    EXPECT_FALSE(w.PnFiltro->isVisible());
    EXPECT_TRUE(w.ReadOnly());
    EXPECT_EQ(w.DBGridDados->model()->rowCount(), 4);
    EXPECT_EQ(w.DBGridDados->model()->headerData(0, Qt::Horizontal).toString(), "NOME");
    QTest::keyClick(w.DBGridDados, Qt::Key_Escape);
  });
  EXPECT_FALSE(confirmed);
}

// Two separate Show calls on the same viewer object. In the first, a click selecting row 1
// followed by a double click confirms; in the second, Return on the grid confirms. Either way the
// window closes itself, or WithViewer would flag it.
TEST(Viewer, DoubleClickAndEnterConfirm) {
  auto viewer = Customers();
  EXPECT_TRUE(WithViewer(*viewer, [](TFrmDataSetDataVCL& w) {
    QTableView& grid = *w.DBGridDados;
    const QRect cell = grid.visualRect(grid.model()->index(1, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  }));
  EXPECT_TRUE(WithViewer(
      *viewer, [](TFrmDataSetDataVCL& w) { QTest::keyClick(w.DBGridDados, Qt::Key_Return); }));
}

// Clicking the same title cycles ascending, descending and back to ascending, not to the unsorted
// order. The expected order ignores case and places JOANA before João, so a plain a sorts before
// ã.
TEST(Viewer, TitleClicksSortAscendingDescendingAscending) {
  auto viewer = Customers();
  WithViewer(*viewer, [](TFrmDataSetDataVCL& w) {
    QTableView& grid = *w.DBGridDados;
    ClickTitle(grid, 0);
    EXPECT_EQ(Column0(grid), (QStringList{"ana", "JOANA", "João", "maria"}));
    EXPECT_EQ(grid.horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    ClickTitle(grid, 0);
    EXPECT_EQ(Column0(grid), (QStringList{"maria", "João", "JOANA", "ana"}));
    EXPECT_EQ(grid.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    ClickTitle(grid, 0);
    EXPECT_EQ(Column0(grid), (QStringList{"ana", "JOANA", "João", "maria"}));
    w.close();
  });
}

// The model supplies the background per row: even rows are white and odd rows light blue, in every
// column (row 1 is checked on column 1). The selection colour comes from the grid's palette
// instead.
TEST(Viewer, RowsAlternateWhiteAndLightBlue) {
  auto viewer = Customers();
  WithViewer(*viewer, [](TFrmDataSetDataVCL& w) {
    QAbstractItemModel* model = w.DBGridDados->model();
    EXPECT_EQ(model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(model->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(166, 202, 240));
    EXPECT_EQ(model->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(w.DBGridDados->palette().color(QPalette::Highlight), QColor(191, 180, 178));
    w.close();
  });
}

// Filtering is a case-insensitive prefix match on the NOME field: typing jo keeps João and JOANA
// in their original order. Clearing the box brings back all four rows, and Escape typed in the box
// closes the viewer. The filter box already holds focus when the window opens.
TEST(Viewer, FilterBoxKeepsRowsStartingWithTheTypedText) {
  auto viewer = Customers();
  viewer->setEnableFilter(true).setFieldFilter("NOME").setCaptionFilter("Nome:");
  WithViewer(*viewer, [](TFrmDataSetDataVCL& w) {
    EXPECT_TRUE(w.PnFiltro->isVisible());
    EXPECT_EQ(w.LbFiltro->text(), "Nome:");
    EXPECT_TRUE(w.EdtFiltro->hasFocus());
    QTest::keyClicks(w.EdtFiltro, "jo");
    EXPECT_EQ(Column0(*w.DBGridDados), (QStringList{"João", "JOANA"}));
    w.EdtFiltro->clear();
    EXPECT_EQ(w.DBGridDados->model()->rowCount(), 4);
    QTest::keyClick(w.EdtFiltro, Qt::Key_Escape);
  });
}

// The SQL button shows on its own while the confirm and cancel buttons stay hidden by default, and
// clicking it leaves the window open. Seeding the clipboard with other text first means the later
// check passes only if the click wrote the statement.
TEST(Viewer, SQLButtonAloneEvenWithButtonsHiddenAndCopiesTheStatement) {
  auto viewer = Customers();
  viewer->setCopySQL(true).setSQL("Select NOME, CODIGO From CLIENTES");
  QGuiApplication::clipboard()->setText("antes");
  WithViewer(*viewer, [](TFrmDataSetDataVCL& w) {
    EXPECT_TRUE(w.PnBotoes->isVisible());
    EXPECT_TRUE(w.btnSQL->isVisible());
    EXPECT_FALSE(w.BtnConfirmar->isVisible());
    EXPECT_FALSE(w.BtnCancelar->isVisible());
    QTest::mouseClick(w.btnSQL, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Select NOME, CODIGO From CLIENTES");
    w.close();
  });
}

// With buttons shown and CopySQL left off, only the confirm and cancel pair appears. Confirmar
// makes Show return true and Cancelar makes it return false.
TEST(Viewer, ButtonBarConfirmsOrCancels) {
  auto viewer = Customers();
  viewer->setHideButtons(false);
  EXPECT_TRUE(WithViewer(*viewer, [](TFrmDataSetDataVCL& w) {
    EXPECT_TRUE(w.BtnConfirmar->isVisible());
    EXPECT_FALSE(w.btnSQL->isVisible());
    QTest::mouseClick(w.BtnConfirmar, Qt::LeftButton);
  }));
  EXPECT_FALSE(WithViewer(
      *viewer, [](TFrmDataSetDataVCL& w) { QTest::mouseClick(w.BtnCancelar, Qt::LeftButton); }));
}

// With a limit of 10 and only 4 rows, the grid is sized for 4 rows and the getter afterwards
// reports 4, so showing the viewer lowers the stored limit to the row count.
TEST(Viewer, ResizesToShowUpToSoManyRows) {
  auto viewer = Customers();
  viewer->setAutomaticallyResizeUpToSoManyRecords(10);
  WithViewer(*viewer, [](TFrmDataSetDataVCL& w) {
    EXPECT_EQ(w.DBGridDados->height(), 4 * 18 + 22);
    w.close();
  });
  EXPECT_EQ(viewer->AutomaticallyResizeUpToSoManyRecords(), 4);

  auto three = TLibDataSetData::New({Col("NOME", SqlType::VarChar)},
                                    {{std::string("a")}, {std::string("b")}, {std::string("c")}});
  three->setAutomaticallyResizeUpToSoManyRecords(10);
  // Three rows give the same formula 3 * 18 + 22 = 76.
  WithViewer(*three, [](TFrmDataSetDataVCL& w) {
    EXPECT_EQ(w.DBGridDados->height(), 76);
    w.close();
  });
}

}  // namespace
}  // namespace lunavia::test
