#pragma once

#include "barcode.h"
#include "field.h"
#include "location.h"
#include "platformexport.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <memory>

namespace Walmora {

/** A wallet pass: the ZIP file with "pass.json" and its English localisation.
 *  Scripts see it by its properties. */
class TAVIMO_PLATFORM_EXPORT Pass : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int type READ typeValue CONSTANT)
    Q_PROPERTY(int transitType READ transitTypeValue CONSTANT)
    Q_PROPERTY(QString passTypeIdentifier READ passTypeIdentifier CONSTANT)
    Q_PROPERTY(QString serialNumber READ serialNumber CONSTANT)
    Q_PROPERTY(QString organizationName READ organizationName CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString logoText READ logoText CONSTANT)
    Q_PROPERTY(QDateTime relevantDate READ relevantDate CONSTANT)
    Q_PROPERTY(QDateTime expirationDate READ expirationDate CONSTANT)
    Q_PROPERTY(QVariantList barcodes READ barcodesVariant CONSTANT)
    Q_PROPERTY(QVariantList locations READ locationsVariant CONSTANT)
    Q_PROPERTY(QVariantMap field READ fieldsByKey CONSTANT)
    Q_PROPERTY(QVariantList fields READ fieldsVariant CONSTANT)
public:
    enum Type
    {
        BoardingPass = 0,
        Coupon = 1,
        EventTicket = 2,
        Generic = 3,
        StoreCard = 4,
    };
    Q_ENUM(Type)
    enum TransitType
    {
        Air = 0,
        Boat = 1,
        Bus = 2,
        Train = 3,
        OtherTransit = 4,
    };
    Q_ENUM(TransitType)

    /** pass.json beyond this is refused (bytes). */
    static constexpr qint64 MaximumPassJsonSize = 1 << 20;

    ~Pass() override;

    /** The pass in the ZIP file @p data; null when it is no readable pass. The caller owns it. */
    static Pass *fromData(const QByteArray &data, QObject *parent = nullptr);

    Type type() const;
    /** Meaningful for boarding passes; OtherTransit when the pass names none. */
    TransitType transitType() const;
    QString passTypeIdentifier() const;
    QString serialNumber() const;
    QString organizationName() const;
    QString description() const;
    QString logoText() const;
    /** Invalid when not given. */
    QDateTime relevantDate() const;
    QDateTime expirationDate() const;

    QList<Barcode> barcodes() const;
    QList<Location> locations() const;

    QList<Field> headerFields() const;
    QList<Field> primaryFields() const;
    QList<Field> secondaryFields() const;
    QList<Field> auxiliaryFields() const;
    QList<Field> backFields() const;
    /** All of them, in the order above. */
    QList<Field> fields() const;

private:
    struct Private;
    explicit Pass(std::unique_ptr<Private> &&dd, QObject *parent);

    int typeValue() const { return type(); }
    int transitTypeValue() const { return transitType(); }
    QVariantList barcodesVariant() const;
    QVariantList locationsVariant() const;
    QVariantList fieldsVariant() const;
    QVariantMap fieldsByKey() const;

    std::unique_ptr<Private> d;
};
} // namespace Walmora

Q_DECLARE_METATYPE(Walmora::Pass *)
Q_DECLARE_METATYPE(const Walmora::Pass *)
