#include "app/mDefinition.h"

#include "platform/Settings.h"
#include "ticket/TicketPrint.h"
#include "toolkit/MessageBox.h"
#include "toolkit/PictureBox.h"

namespace app::mDefinition {

void PrintPictureBox(toolkit::PictureBox* source, toolkit::PictureBox* buffer) {
    if (!source || !buffer)
        return;

    buffer->resize(source->size());
    buffer->Clear();
    // A vector recording, not a screen pixmap: text stays text and pictures keep their own
    // resolution on paper.
    buffer->setImage(ticket::recordPage(source));

    QString error;
    const ticket::TicketPages onePage = [buffer](const auto& addPage) {
        addPage([buffer] { return buffer->Image(); });
    };
    if (!ticket::printPages(source, onePage, QStringLiteral("准考证"), platform::Settings::printer(), nullptr,
                            &error))
        toolkit::showNotice(QStringLiteral("打印机连接失败:") + error);
}

} // namespace app::mDefinition
