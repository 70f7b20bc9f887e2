// SPDX-License-Identifier: MIT

#pragma once

// Where the controls of a form lie, read from the form's .ui file as Designer
// saved it, so that a test that clicks a control by name follows it when it
// is moved in Designer. Tests using this are compiled with VEXLO_SOURCE_DIR,
// the source tree the .ui files are read from at run time.

#include <QFile>
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace vexlo::testing {

class FormGeometry {
public:
    // uiFile is relative to the source tree, such as "options/TForm4.ui".
    explicit FormGeometry(const QString& uiFile) : path_(QStringLiteral(VEXLO_SOURCE_DIR "/") + uiFile) { read(); }

    // The control's rectangle in the form's client area: its own geometry
    // moved by those of the widgets it lies in. An empty rectangle, and a
    // failure of the test, for a name the file does not place.
    QRect rect(const QString& control) const
    {
        const auto found = rects_.constFind(control);
        if (found == rects_.constEnd()) {
            ADD_FAILURE() << path_.toStdString() << " places no control named " << control.toStdString();
            return {};
        }
        return *found;
    }

    // The middle of the control, where a person clicks it.
    QPoint centre(const QString& control) const
    {
        const QRect r = rect(control);
        return r.topLeft() + QPoint(r.width() / 2, r.height() / 2);
    }

    // The upper half's middle: a spin button's up arrow.
    QPoint upperHalf(const QString& control) const
    {
        const QRect r = rect(control);
        return r.topLeft() + QPoint(r.width() / 2, r.height() / 4);
    }

    // The middle of the left third: a spin box's text, clear of its arrows.
    QPoint leftThird(const QString& control) const
    {
        const QRect r = rect(control);
        return r.topLeft() + QPoint(r.width() / 6, r.height() / 2);
    }

    // Every control the file places, in no particular order.
    QStringList controls() const { return rects_.keys(); }

private:
    // One <widget> element being read: its name and, once its geometry has
    // been read, its top-left corner in the form. A widget a layout places
    // has no geometry of its own, and neither have its children here.
    struct OpenWidget {
        QString name;
        QPoint origin;
        bool placed = false;
    };

    void read()
    {
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << path_.toStdString();
            return;
        }
        QXmlStreamReader xml(&file);
        QStringList elements;
        QList<OpenWidget> widgets;
        bool inGeometry = false;
        QRect geometry;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                const QString tag = xml.name().toString();
                if (inGeometry && elements.last() == QLatin1String("rect")) {
                    const int value = xml.readElementText().toInt();
                    if (tag == QLatin1String("x"))
                        geometry.moveLeft(value);
                    if (tag == QLatin1String("y"))
                        geometry.moveTop(value);
                    if (tag == QLatin1String("width"))
                        geometry.setWidth(value);
                    if (tag == QLatin1String("height"))
                        geometry.setHeight(value);
                    continue;
                }
                const QString parent = elements.isEmpty() ? QString() : elements.last();
                elements << tag;
                const QString name = xml.attributes().value(QLatin1String("name")).toString();
                if (tag == QLatin1String("widget")) {
                    // The form itself is the origin of every position.
                    widgets.append({name, QPoint(), widgets.isEmpty()});
                } else if (tag == QLatin1String("property") && parent == QLatin1String("widget")
                           && name == QLatin1String("geometry") && widgets.size() > 1) {
                    inGeometry = true;
                    geometry = QRect();
                }
            } else if (xml.isEndElement()) {
                const QString tag = elements.takeLast();
                if (tag == QLatin1String("property") && inGeometry) {
                    inGeometry = false;
                    OpenWidget& widget = widgets.last();
                    const OpenWidget& container = widgets.at(widgets.size() - 2);
                    if (container.placed) {
                        widget.origin = container.origin + geometry.topLeft();
                        widget.placed = true;
                        rects_.insert(widget.name, QRect(widget.origin, geometry.size()));
                    }
                } else if (tag == QLatin1String("widget")) {
                    widgets.removeLast();
                }
            }
        }
        if (xml.hasError())
            ADD_FAILURE() << path_.toStdString() << ": " << xml.errorString().toStdString();
    }

    QString path_;
    QHash<QString, QRect> rects_;
};

} // namespace vexlo::testing
