#include "viewer/LogViewer.h"


#include <QAbstractTableModel>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>
#include <filesystem>

#include "logs/CsvWriter.h"
#include "qtfiles/WholeFile.h"

namespace hw {

namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QString PathText(const std::filesystem::path& p) { return QString::fromStdU16String(p.u16string()); }

std::filesystem::path ToPath(const QString& s) { return std::filesystem::path(s.toStdU16String()); }

QString Number(double v) { return std::isnan(v) ? QStringLiteral("—") : QString::number(v, 'g', 10); }

bool IsLogName(const QString& path) { return path.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive); }

// Wheel zooms about the pointer's x, a drag with the middle button (or the
// arrow keys) pans; the rubber band of the left button zooms into a box.
class ChartView : public QChartView {
public:
    using QChartView::QChartView;

protected:
    void wheelEvent(QWheelEvent* e) override {
        const double factor = e->angleDelta().y() > 0 ? 1.25 : 0.8;
        QRectF area = chart()->plotArea();
        const double at = e->position().x();
        const double width = area.width() / factor;
        area.setLeft(at - (at - area.left()) / factor);
        area.setWidth(width);
        chart()->zoomIn(area);
        e->accept();
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::MiddleButton) {
            panFrom_ = e->position();
            panning_ = true;
            e->accept();
            return;
        }
        QChartView::mousePressEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (panning_) {
            const QPointF d = e->position() - panFrom_;
            chart()->scroll(-d.x(), d.y());
            panFrom_ = e->position();
            e->accept();
            return;
        }
        QChartView::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (panning_ && e->button() == Qt::MiddleButton) {
            panning_ = false;
            e->accept();
            return;
        }
        QChartView::mouseReleaseEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        const double step = chart()->plotArea().width() / 10;
        switch (e->key()) {
            case Qt::Key_Left: chart()->scroll(-step, 0); break;
            case Qt::Key_Right: chart()->scroll(step, 0); break;
            case Qt::Key_Up: chart()->scroll(0, step); break;
            case Qt::Key_Down: chart()->scroll(0, -step); break;
            case Qt::Key_Plus: chart()->zoomIn(); break;
            case Qt::Key_Minus: chart()->zoomOut(); break;
            default: QChartView::keyPressEvent(e); return;
        }
    }

private:
    QPointF panFrom_;
    bool panning_ = false;
};

}  // namespace

// The current file's records: a time series row by row under its labels, or a
// report's blocks with their headings on rows of their own.
class LogTableModel : public QAbstractTableModel {
public:
    explicit LogTableModel(QObject* parent) : QAbstractTableModel(parent) {}

    void show(const logs::LogParser* log) {
        beginResetModel();
        log_ = log;
        index();
        endResetModel();
    }
    // After the parser read more of the same file.
    void grew() {
        if (!log_) return;
        const int before = rows_;
        const int columnsBefore = columns_;
        if (!series()) {
            show(log_);
            return;
        }
        const int rows = static_cast<int>(log_->series().rows());
        const int columns = static_cast<int>(log_->series().columns());
        if (rows < before || columns != columnsBefore) {
            show(log_);
            return;
        }
        // The last row may have been logged anew.
        if (before > 0) emit dataChanged(createIndex(before - 1, 0), createIndex(before - 1, columns_ - 1));
        if (rows > before) {
            beginInsertRows({}, before, rows - 1);
            rows_ = rows;
            endInsertRows();
        }
    }
    // Report rows that hold a heading (spanned across the table).
    std::vector<int> headingRows() const {
        std::vector<int> out;
        for (size_t i = 0; i < lines_.size(); ++i)
            if (lines_[i].line < 0) out.push_back(static_cast<int>(i));
        return out;
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!log_ || !index.isValid()) return {};
        const int r = index.row(), c = index.column();
        if (series()) {
            if (role == Qt::DisplayRole) return Q(log_->series().text(static_cast<size_t>(r), static_cast<size_t>(c)));
            if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        }
        const Line& l = lines_[static_cast<size_t>(r)];
        const auto& report = log_->report();
        if (l.block < 0) {  // the wall clock
            if (role == Qt::DisplayRole) return c == 0 ? QStringLiteral("记录时刻") : c == 1 ? Q(report.clock) : QVariant();
            return {};
        }
        const auto& block = report.blocks[static_cast<size_t>(l.block)];
        if (l.line < 0) {
            if (role == Qt::DisplayRole && c == 0) return Q(block.heading.empty() ? "（无标题）" : block.heading);
            if (role == Qt::FontRole) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        }
        if (role != Qt::DisplayRole) return {};
        const auto& fields = block.lines[static_cast<size_t>(l.line)].fields;
        return static_cast<size_t>(c) < fields.size() ? Q(fields[static_cast<size_t>(c)]) : QVariant();
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole || !log_) return QAbstractTableModel::headerData(section, o, role);
        if (o == Qt::Horizontal && series()) {
            const auto labels = log_->series().labels();
            return static_cast<size_t>(section) < labels.size() ? Q(labels[static_cast<size_t>(section)]) : QVariant();
        }
        if (o == Qt::Horizontal) return QString();
        return series() ? QVariant(section + 1) : QVariant();
    }

private:
    struct Line {
        int block, line;  // block -1: the wall clock; line -1: the heading
    };
    bool series() const { return log_ && log_->kind() == logs::LogKind::TimeSeries; }
    void index() {
        lines_.clear();
        rows_ = columns_ = 0;
        if (!log_) return;
        if (series()) {
            rows_ = static_cast<int>(log_->series().rows());
            columns_ = static_cast<int>(log_->series().columns());
            return;
        }
        if (log_->kind() != logs::LogKind::Report) return;
        const auto& report = log_->report();
        size_t width = 2;
        if (!report.clock.empty()) lines_.push_back({-1, 0});
        for (size_t b = 0; b < report.blocks.size(); ++b) {
            if (!report.blocks[b].heading.empty() || b > 0) lines_.push_back({static_cast<int>(b), -1});
            for (size_t l = 0; l < report.blocks[b].lines.size(); ++l) {
                lines_.push_back({static_cast<int>(b), static_cast<int>(l)});
                width = std::max(width, report.blocks[b].lines[l].fields.size());
            }
        }
        rows_ = static_cast<int>(lines_.size());
        columns_ = static_cast<int>(width);
    }

    const logs::LogParser* log_ = nullptr;
    std::vector<Line> lines_;
    int rows_ = 0, columns_ = 0;
};

LogViewer::LogViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("输出文件查看器"));
    setAcceptDrops(true);
    resize(1200, 760);

    auto* open = new QPushButton(QStringLiteral("打开…"));
    open->setObjectName(QStringLiteral("open"));
    xAxis_ = new QComboBox;
    xAxis_->setObjectName(QStringLiteral("xAxis"));
    for (auto a : {logs::XAxis::FlowTime, logs::XAxis::Hour, logs::XAxis::Record})
        xAxis_->addItem(QString::fromUtf8(logs::XAxisLabel(a)), static_cast<int>(a));
    auto* reset = new QPushButton(QStringLiteral("还原缩放"));
    reset->setObjectName(QStringLiteral("resetZoom"));
    follow_ = new QCheckBox(QStringLiteral("跟随文件"));
    follow_->setObjectName(QStringLiteral("follow"));
    follow_->setChecked(true);
    auto* csv = new QPushButton(QStringLiteral("导出 CSV…"));
    csv->setObjectName(QStringLiteral("exportCsv"));
    bom_ = new QCheckBox(QStringLiteral("带 BOM（Excel）"));
    bom_->setObjectName(QStringLiteral("bom"));
    bom_->setChecked(true);
    auto* png = new QPushButton(QStringLiteral("导出 PNG…"));
    png->setObjectName(QStringLiteral("exportPng"));
    auto* bar = new QHBoxLayout;
    bar->addWidget(open);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("横轴：")));
    bar->addWidget(xAxis_);
    bar->addWidget(reset);
    bar->addWidget(follow_);
    bar->addStretch(1);
    bar->addWidget(csv);
    bar->addWidget(bom_);
    bar->addWidget(png);

    files_ = new QListWidget;
    files_->setObjectName(QStringLiteral("files"));
    columns_ = new QListWidget;
    columns_->setObjectName(QStringLiteral("columns"));
    stats_ = new QTableWidget(0, 5);
    stats_->setObjectName(QStringLiteral("stats"));
    stats_->setHorizontalHeaderLabels({QStringLiteral("曲线"), QStringLiteral("最小"), QStringLiteral("最大"),
                                       QStringLiteral("平均"), QStringLiteral("最后")});
    stats_->verticalHeader()->hide();
    stats_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stats_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(new QLabel(QStringLiteral("文件")));
    leftLayout->addWidget(files_, 1);
    leftLayout->addWidget(new QLabel(QStringLiteral("绘制的列")));
    leftLayout->addWidget(columns_, 2);

    chart_ = new QChart;
    chart_->legend()->setAlignment(Qt::AlignBottom);
    axisX_ = new QValueAxis;
    axisY_ = new QValueAxis;
    axisX_->setTitleText(QString::fromUtf8(logs::XAxisLabel(logs::XAxis::FlowTime)));
    chart_->addAxis(axisX_, Qt::AlignBottom);
    chart_->addAxis(axisY_, Qt::AlignLeft);
    chartView_ = new ChartView(chart_);
    chartView_->setObjectName(QStringLiteral("chart"));
    chartView_->setRenderHint(QPainter::Antialiasing, false);
    chartView_->setRubberBand(QChartView::RectangleRubberBand);
    chartView_->setAcceptDrops(false);  // files dropped on the chart open like anywhere else
    chartView_->setFocusPolicy(Qt::StrongFocus);
    auto* chartPage = new QSplitter(Qt::Vertical);
    chartPage->addWidget(chartView_);
    chartPage->addWidget(stats_);
    chartPage->setStretchFactor(0, 1);
    chartPage->setStretchFactor(1, 0);
    chartPage->setSizes({600, 130});

    model_ = new LogTableModel(this);
    table_ = new QTableView;
    table_->setObjectName(QStringLiteral("table"));
    table_->setModel(model_);
    table_->verticalHeader()->setDefaultSectionSize(22);
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("tabs"));
    tabs_->addTab(chartPage, QStringLiteral("图表"));
    tabs_->addTab(table_, QStringLiteral("表格"));

    auto* split = new QSplitter;
    split->addWidget(left);
    split->addWidget(tabs_);
    split->setStretchFactor(1, 1);
    split->setSizes({260, 940});

    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("status"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(split, 1);
    layout->addWidget(status_);

    watcher_ = new QFileSystemWatcher(this);
    poll_ = new QTimer(this);
    poll_->setInterval(1000);
    // The watcher misses changes on network drives; the poll catches them.
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] {
        if (follow_->isChecked()) refresh();
    });
    connect(poll_, &QTimer::timeout, this, &LogViewer::refresh);
    poll_->start();
    connect(follow_, &QCheckBox::toggled, this, &LogViewer::setFollow);

    connect(open, &QPushButton::clicked, this, [this] {
        const QStringList paths = QFileDialog::getOpenFileNames(this, QStringLiteral("打开输出文件"), {},
                                                                QStringLiteral("输出文件 (*.xls);;所有文件 (*)"));
        for (const QString& p : paths) openFile(p);
    });
    connect(csv, &QPushButton::clicked, this, [this] {
        if (currentFile() < 0) return;
        QString suggested = QFileInfo(PathText(view_.path(static_cast<size_t>(currentFile()))))
                                .completeBaseName() + QStringLiteral(".csv");
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("导出 CSV"), suggested,
                                                          QStringLiteral("CSV (*.csv)"));
        if (!path.isEmpty()) exportCsv(path);
    });
    connect(png, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("导出 PNG"), QStringLiteral("chart.png"),
                                                          QStringLiteral("PNG (*.png)"));
        if (!path.isEmpty()) exportPng(path);
    });
    connect(reset, &QPushButton::clicked, this, &LogViewer::resetZoom);
    connect(xAxis_, &QComboBox::currentIndexChanged, this,
            [this] { setXAxis(static_cast<logs::XAxis>(xAxis_->currentData().toInt())); });
    connect(files_, &QListWidget::currentRowChanged, this, [this] { showFile(); });
    connect(columns_, &QListWidget::itemChanged, this, [this] {
        const int f = currentFile();
        if (f < 0) return;
        std::vector<size_t> chosen;
        for (int i = 0; i < columns_->count(); ++i)
            if (columns_->item(i)->checkState() == Qt::Checked)
                chosen.push_back(columns_->item(i)->data(Qt::UserRole).value<qulonglong>());
        if (chosen == view_.chosen(static_cast<size_t>(f))) return;
        view_.setChosen(static_cast<size_t>(f), chosen);
        rebuildSeries();
    });
    // Zoom and pan change the x range: cut the series again for the new range.
    connect(axisX_, &QValueAxis::rangeChanged, this, [this] {
        if (settingAxes_ || redrawQueued_) return;
        redrawQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            redrawQueued_ = false;
            redraw();
        });
    });
}

LogViewer::~LogViewer() = default;

QString LogViewer::status() const { return status_->text(); }
void LogViewer::setStatus(const QString& text) { status_->setText(text); }

int LogViewer::currentFile() const { return files_->currentRow(); }
void LogViewer::setCurrentFile(int file) { files_->setCurrentRow(file); }

bool LogViewer::openFile(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (size_t i = 0; i < view_.files(); ++i)
        if (QFileInfo(PathText(view_.path(i))).absoluteFilePath() == absolute) {
            setCurrentFile(static_cast<int>(i));
            return true;
        }
    const auto step = view_.open(ToPath(absolute));
    const size_t f = view_.files() - 1;
    if (step.missing || !step.error.empty()) {
        setStatus(QStringLiteral("无法读取 %1：%2").arg(absolute, step.missing ? QStringLiteral("文件不存在") : Q(step.error)));
        view_.close(f);
        return false;
    }
    // A time series opens with its first value column drawn.
    const auto plottable = view_.plottable(f);
    if (!plottable.empty()) view_.setChosen(f, {plottable.front()});
    files_->addItem(QFileInfo(absolute).fileName());
    updateFileItem(f);
    watch(f);
    setCurrentFile(static_cast<int>(f));
    rebuildSeries();
    setStatus(QStringLiteral("已打开 %1").arg(absolute));
    return true;
}

void LogViewer::watch(size_t file) {
    const QString p = PathText(view_.path(file));
    if (!watcher_->files().contains(p)) watcher_->addPath(p);  // again after the file was replaced
}

void LogViewer::updateFileItem(size_t file) {
    QListWidgetItem* item = files_->item(static_cast<int>(file));
    if (!item) return;
    const auto& log = view_.log(file);
    QString what = log.kind() == logs::LogKind::TimeSeries
                       ? QStringLiteral("%1 行").arg(log.series().rows())
                       : log.kind() == logs::LogKind::Report ? QStringLiteral("报告") : QStringLiteral("空");
    QString tip = PathText(view_.path(file));
    if (!view_.error(file).empty()) {
        what = QStringLiteral("出错");
        tip += QStringLiteral("\n") + Q(view_.error(file));
    }
    item->setText(QFileInfo(tip.section(QLatin1Char('\n'), 0, 0)).fileName() + QStringLiteral("（%1）").arg(what));
    item->setToolTip(tip);
}

void LogViewer::showFile() {
    const int f = currentFile();
    const logs::LogParser* log = f >= 0 ? &view_.log(static_cast<size_t>(f)) : nullptr;
    model_->show(log);
    table_->clearSpans();
    for (int r : model_->headingRows()) table_->setSpan(r, 0, 1, model_->columnCount());
    // A report's columns have no titles; labels and values are read whole.
    const bool series = log && log->kind() == logs::LogKind::TimeSeries;
    table_->horizontalHeader()->setVisible(series);
    table_->verticalHeader()->setVisible(series);
    table_->resizeColumnsToContents();  // looks at the first thousand rows at most
    QSignalBlocker block(columns_);
    columns_->clear();
    if (!log) return;
    if (log->kind() == logs::LogKind::TimeSeries) {
        const auto labels = log->series().labels();
        const auto& chosen = view_.chosen(static_cast<size_t>(f));
        for (size_t c : view_.plottable(static_cast<size_t>(f))) {
            auto* item = new QListWidgetItem(Q(labels[c]), columns_);
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            item->setCheckState(std::find(chosen.begin(), chosen.end(), c) != chosen.end() ? Qt::Checked : Qt::Unchecked);
            item->setData(Qt::UserRole, static_cast<qulonglong>(c));
        }
    } else if (log->kind() == logs::LogKind::Report) {
        tabs_->setCurrentIndex(1);
    }
}

void LogViewer::setChosen(int file, const std::vector<size_t>& columns) {
    view_.setChosen(static_cast<size_t>(file), columns);
    if (file == currentFile()) showFile();
    rebuildSeries();
}

void LogViewer::setXAxis(logs::XAxis axis) {
    view_.setXAxis(axis);
    axisX_->setTitleText(QString::fromUtf8(logs::XAxisLabel(axis)));
    {
        QSignalBlocker block(xAxis_);
        xAxis_->setCurrentIndex(xAxis_->findData(static_cast<int>(axis)));
    }
    resetZoom();
}

void LogViewer::rebuildSeries() {
    for (const Plotted& p : plotted_) {
        chart_->removeSeries(p.series);
        delete p.series;
    }
    plotted_.clear();
    for (size_t f = 0; f < view_.files(); ++f) {
        const auto labels = view_.log(f).series().labels();
        const QString stem = QFileInfo(PathText(view_.path(f))).completeBaseName();
        for (size_t c : view_.chosen(f)) {
            if (c >= labels.size()) continue;  // the header is not in yet
            auto* s = new QLineSeries;
            s->setName(view_.files() > 1 ? stem + QStringLiteral("：") + Q(labels[c]) : Q(labels[c]));
            chart_->addSeries(s);
            s->attachAxis(axisX_);
            s->attachAxis(axisY_);
            plotted_.push_back({f, c, s});
        }
    }
    resetZoom();
}

void LogViewer::resetZoom() {
    const logs::Range x = view_.xRange(), y = view_.yRange();
    settingAxes_ = true;
    chart_->zoomReset();
    // Round ticks; the range grows a little to reach them.
    if (x.valid()) {
        axisX_->setRange(x.lo, x.hi > x.lo ? x.hi : x.lo + 1);
        axisX_->applyNiceNumbers();
    }
    if (y.valid()) {
        const double pad = y.hi > y.lo ? (y.hi - y.lo) * 0.05 : std::max(std::abs(y.lo) * 0.05, 1.0);
        axisY_->setRange(y.lo - pad, y.hi + pad);
        axisY_->applyNiceNumbers();
    }
    settingAxes_ = false;
    redraw();
}

void LogViewer::redraw() {
    const int width = std::max(100, static_cast<int>(chart_->plotArea().width()));
    const double x0 = axisX_->min(), x1 = axisX_->max();
    for (const Plotted& p : plotted_) {
        const auto points = view_.series(p.file, p.column, x0, x1, width);
        QList<QPointF> q;
        q.reserve(static_cast<qsizetype>(points.size()));
        for (const auto& pt : points) q.append({pt.x, pt.y});
        p.series->replace(q);
    }
    updateStats();
}

void LogViewer::updateStats() {
    stats_->setRowCount(static_cast<int>(plotted_.size()));
    int r = 0;
    for (const Plotted& p : plotted_) {
        const logs::ColumnStats s = view_.stats(p.file, p.column);
        const QString cells[] = {p.series->name(), Number(s.min), Number(s.max), Number(s.mean), Q(s.lastText)};
        for (int c = 0; c < 5; ++c) {
            auto* item = stats_->item(r, c);
            if (!item) stats_->setItem(r, c, item = new QTableWidgetItem);
            item->setText(cells[c]);
        }
        ++r;
    }
}

void LogViewer::refresh() {
    for (size_t f = 0; f < view_.files(); ++f) refreshFile(f);
}

void LogViewer::refreshFile(size_t f) {
    const size_t columnsBefore = view_.log(f).series().columns();
    const size_t chosenBefore = view_.chosen(f).size();
    const logs::LogKind kindBefore = view_.log(f).kind();
    const auto step = view_.refresh(f);
    watch(f);
    if (!step.restarted && step.bytesRead == 0 && step.error.empty()) return;
    updateFileItem(f);
    const bool shapeChanged = step.restarted || kindBefore != view_.log(f).kind() ||
                              columnsBefore != view_.log(f).series().columns() ||
                              chosenBefore != view_.chosen(f).size();
    if (static_cast<int>(f) == currentFile()) {
        if (shapeChanged) showFile();
        else model_->grew();
    }
    if (shapeChanged) {
        rebuildSeries();
        return;
    }
    if (view_.chosen(f).empty()) return;
    // Still showing everything: take in the new rows; zoomed in: keep the view.
    if (!chart_->isZoomed()) resetZoom();
    else redraw();
}

void LogViewer::setFollow(bool on) {
    {
        QSignalBlocker block(follow_);
        follow_->setChecked(on);
    }
    if (on) {
        poll_->start();
        refresh();
    } else {
        poll_->stop();
    }
}

void LogViewer::setPollInterval(int ms) { poll_->setInterval(ms); }

bool LogViewer::exportCsv(const QString& path) { return exportCsv(path, bom_->isChecked()); }

bool LogViewer::exportCsv(const QString& path, bool byteOrderMark) {
    const int f = currentFile();
    if (f < 0) return false;
    const std::string bytes = logs::ToCsv(view_.log(static_cast<size_t>(f)), {.byteOrderMark = byteOrderMark});
    if (const QString error = WriteWholeFile(path, bytes); !error.isEmpty()) {
        setStatus(QStringLiteral("无法写入 %1：%2").arg(path, error));
        return false;
    }
    setStatus(QStringLiteral("已导出 %1").arg(path));
    return true;
}

QImage LogViewer::renderChart(QSize size) {
    if (chartView_->size() != size) {
        chartView_->resize(size);
        chart_->resize(size);
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    chartView_->render(&painter);
    return image;
}

bool LogViewer::exportPng(const QString& path) {
    const QSize size = chartView_->size().isEmpty() ? QSize(1000, 600) : chartView_->size();
    const QImage image = chartView_->isVisible() ? chartView_->grab().toImage() : renderChart(size);
    if (!image.save(path, "PNG")) {
        setStatus(QStringLiteral("无法写入 %1").arg(path));
        return false;
    }
    setStatus(QStringLiteral("已导出 %1").arg(path));
    return true;
}

void LogViewer::dragEnterEvent(QDragEnterEvent* event) {
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile() && IsLogName(url.toLocalFile())) {
            event->acceptProposedAction();
            return;
        }
}

void LogViewer::dropEvent(QDropEvent* event) {
    bool any = false;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile() && IsLogName(url.toLocalFile())) any = openFile(url.toLocalFile()) || any;
    if (any) event->acceptProposedAction();
}

LogViewer* OpenLogViewer(const QStringList& files, QWidget* parent) {
    auto* viewer = new LogViewer(parent);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    QStringList failed;
    for (const QString& f : files)
        if (!viewer->openFile(f)) failed << viewer->status();
    if (!failed.isEmpty()) viewer->findChild<QLabel*>(QStringLiteral("status"))->setText(failed.join(QStringLiteral("；")));
    viewer->show();
    return viewer;
}

}  // namespace hw
