#include "toolkit/DataGrid.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

namespace toolkit {

DataGrid::DataGrid(QWidget* parent)
    : QWidget(parent), caption_(new QLabel(this)), view_(new QTableView(this)) {
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(caption_);
    layout->addWidget(view_);
}

DataGrid::~DataGrid() {
    view_->setModel(nullptr); // the view must not outlive its model's signals
}

void DataGrid::setDataSource(std::unique_ptr<QAbstractItemModel> source) {
    view_->setModel(source.get());
    source_ = std::move(source);
}

QString DataGrid::Caption() const {
    return caption_->text();
}

void DataGrid::setCaption(const QString& caption) {
    caption_->setText(caption);
}

} // namespace toolkit
