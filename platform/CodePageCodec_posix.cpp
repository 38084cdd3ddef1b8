#include "platform/CodePageCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>

namespace platform {

struct CodePageCodec::Converter {
    QByteArray name;
    // Made when first needed (the first converter of a process loads ICU's tables, a noticeable part
    // of the start-up), then reused: stateless, it keeps nothing from one call to the next but its
    // error flag, which is sticky and so unused here.
    std::optional<QStringEncoder> encoder;
};

CodePageCodec::CodePageCodec(const QByteArray& name)
    : converter_(std::make_shared<Converter>(Converter{name, {}})) {}

bool CodePageCodec::isValid() const {
    return !converter_->name.isEmpty() && QStringEncoder(converter_->name.constData()).isValid();
}

QString CodePageCodec::decode(QByteArrayView bytes, bool* failed) const {
    QStringDecoder decoder(converter_->name.constData(), QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (failed)
        *failed = decoder.hasError();
    return text;
}

QByteArray CodePageCodec::encode(QStringView text) const {
    if (!converter_->encoder)
        converter_->encoder.emplace(converter_->name.constData(), QStringEncoder::Flag::Stateless);
    return converter_->encoder->encode(text);
}

} // namespace platform
