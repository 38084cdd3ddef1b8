#pragma once

#include <QPicture>
#include <QSize>

class QPainter;

// The printed form behind the ticket's labels: heading, the blank space for the dot pattern, the ruled
// table with its twelve captions and the photo box, the exam rules and a footer. 778 × 1124 pixels.
namespace ticket::TicketBackground {

constexpr QSize Size{778, 1124};

// The deployment's own form when the program folder holds a readable Model/Ticket.jpg, else ours.
QPicture load();

// Our form as a vector recording (text stays text when printed).
QPicture drawn();
void paint(QPainter& painter);

} // namespace ticket::TicketBackground
