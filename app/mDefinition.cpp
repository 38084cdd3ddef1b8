#include "app/mDefinition.h"

#include "toolkit/MessageBox.h"
#include "toolkit/PictureBox.h"
#include "toolkit/Printer.h"

#include <QPainter>

namespace mDefinition {

void PrintPictureBox(toolkit::PictureBox* source, toolkit::PictureBox* buffer) {
    if (!source || !buffer)
        return;

    buffer->resize(source->size());
    buffer->Clear();
    // A vector recording, not a screen pixmap: text stays text and pictures keep their own
    // resolution on paper.
    QPicture recording;
    recording.setBoundingRect(QRect(QPoint(0, 0), source->size()));
    {
        QPainter painter(&recording);
        source->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    buffer->setImage(recording);

    QString error;
    if (!toolkit::Printer::PrintPicture(buffer->Image(), QPoint(150, 0), QStringLiteral("准考证"), &error))
        toolkit::showMessage(QStringLiteral("打印机连接失败:") + error, toolkit::MsgIcon::Information,
                             toolkit::MsgButtons::Ok, QStringLiteral("提示"));
}

} // namespace mDefinition
