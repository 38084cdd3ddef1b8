#pragma once

#include "tests/app/PrintedPdf.h"
#include "tests/common/MessageRecorder.h"
#include "tests/common/TempHome.h"
#include "ticket/TicketLayout.h"
#include "ticket/TicketTemplate.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace testsupport {

// A window like the application window, with the ticket template on it.
struct TicketWindow {
    QWidget window;
    ticket::TicketTemplate ticket{&window};
    TicketWindow() { window.resize(599, 482); }

    // Gives the labels `captions`, in the order of ticket::TicketLayout::Labels.
    void setCaptions(const QStringList& captions) {
        for (int row = 0; row < int(ticket::TicketLayout::Labels.size()); ++row) {
            ticket::TicketLabel* label =
                ticket.FindPrintLabel(QString::fromUtf8(ticket::TicketLayout::Labels[size_t(row)].tag));
            ASSERT_NE(label, nullptr);
            label->setCaption(captions[row]);
        }
    }
};

// A ticket window in a fresh program folder that prints to the file `pdf` there, with the message
// boxes recorded.
struct PdfTicketWindow {
    TempHome home;
    MessageRecorder boxes;
    const QString pdf = home.file(QStringLiteral("ticket.pdf"));
    ScopedEnvironment printer{"QINGLAN_PRINTER", QStringLiteral("pdf:") + pdf};
    TicketWindow w;
};

} // namespace testsupport
