#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class QAbstractItemModel;
class QLabel;
class QTableView;

namespace toolkit {

// A grid that shows a table model under a caption line. The grid owns the model it shows.
class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    QAbstractItemModel* DataSource() const { return source_.get(); }
    void setDataSource(std::unique_ptr<QAbstractItemModel> source); // replaces and frees the previous one

    QString Caption() const;
    void setCaption(const QString& caption);

    QTableView* view() const { return view_; }

private:
    QLabel* caption_;
    QTableView* view_;
    std::unique_ptr<QAbstractItemModel> source_;
};

} // namespace toolkit
