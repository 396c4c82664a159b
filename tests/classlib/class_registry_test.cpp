// SPDX-License-Identifier: GPL-3.0-or-later

// Class lookup by name for the form loader: letter case ignored, no double entries, and the
// message an unregistered class gives.

#include "base/exceptions.h"
#include "classlib/class_registry.h"

#include <QTest>

namespace
{

// Two classes that tell apart which factory made them.
class TFirst : public TComponent
{
};
class TSecond : public TComponent
{
};

} // namespace

class ClassRegistryTest : public QObject
{
    Q_OBJECT

private slots:
    // The prefix, longer and empty rows must find nothing, so a lookup that compares only the
    // shorter length would fail here: "TFirs" is a prefix of "TFirst", which is itself a prefix of
    // "TFirstX".
    void findsRegardlessOfCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("as registered") << "TFirst" << true;
        QTest::newRow("lower case") << "tfirst" << true;
        QTest::newRow("upper case") << "TFIRST" << true;
        QTest::newRow("mixed") << "tFiRsT" << true;
        QTest::newRow("prefix only") << "TFirs" << false;
        QTest::newRow("longer") << "TFirstX" << false;
        QTest::newRow("empty") << "" << false;
    }
    void findsRegardlessOfCase()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        TClassRegistry registry;
        // Both classes are registered, so a match has to be the right entry and not merely the
        // only one.
        registry.Register({ComponentClass<TFirst>("TFirst"), ComponentClass<TSecond>("TSecond")});

        const TComponentClass *match = registry.Find(name.toStdString());

        QCOMPARE(match != nullptr, found);
        if (found) {
            QCOMPARE(match->Name, std::string("TFirst"));
            // The object Create returns is a temporary that lives to the end of this statement,
            // long enough for the cast to look at it.
            QVERIFY(dynamic_cast<TFirst *>(registry.Create(name.toStdString()).get()));
        }
    }

    void registersANameOnce()
    {
        TClassRegistry registry;
        registry.Register({ComponentClass<TFirst>("TFirst")});
        // The same name again, in another case and with another class, in one call and later.
        registry.Register({ComponentClass<TSecond>("TSecond"), ComponentClass<TSecond>("TSECOND")});
        registry.Register({ComponentClass<TSecond>("tfirst")});

        // Four entries were offered and two stay: "TSECOND" clashes with "TSecond" within one
        // call, "tfirst" with "TFirst" from an earlier one.
        QCOMPARE(registry.Count(), 2);
        QVERIFY(dynamic_cast<TFirst *>(registry.Create("TFirst").get()));
        // Lookup by type gives the spelling registered first; the dropped entries left neither
        // "TSECOND" nor "tfirst" behind for TSecond.
        QCOMPARE(registry.Find(std::type_index(typeid(TSecond)))->Name, std::string("TSecond"));
    }

    void unknownClassNamesRegisterClasses()
    {
        TClassRegistry registry;
        registry.Register({ComponentClass<TFirst>("TFirst")});
        try {
            registry.Create("TEditListBox");
            QFAIL("an unregistered class was created");
        } catch (const EComponentError &error) {
            QCOMPARE(error.Message(), std::string("Component 'TEditListBox' not found\n"
                                                  "Use 'RegisterClasses' to register the "
                                                  "component!"));
        }
    }

    void programRegistryServesRegisterClasses()
    {
        // This registry belongs to the program, not to the test, so the entry outlasts this
        // function. The name is one that no other test here uses.
        RegisterClasses({ComponentClass<TFirst>("TRegistryTestFirst")});
        // A clash is ignored without an error, and the first factory stays: the object made below
        // is still a TFirst.
        RegisterClasses({ComponentClass<TSecond>("TRegistryTestFirst")});
        QVERIFY(dynamic_cast<TFirst *>(Classes().Create("tregistrytestfirst").get()));
    }
};

QTEST_MAIN(ClassRegistryTest)
#include "class_registry_test.moc"
