#pragma once

#include "DialogRunner.h"

#include <QDialog>
#include <QQueue>
#include <QStringList>

#include <functional>

// Answers the data-link service's dialogs in a test: each dialog that would block is handed to
// the next scripted answer, which may look at it, fill it in, click its buttons, and returns
// what exec() would have. A dialog nobody expected is rejected and recorded.
class DialogScript : public datalinks::DialogRunner
{
public:
    using Answer = std::function<int(QDialog &)>;

    DialogScript() { datalinks::setDialogRunner(this); }
    ~DialogScript() override { datalinks::setDialogRunner(nullptr); }
    DialogScript(const DialogScript &) = delete;
    DialogScript &operator=(const DialogScript &) = delete;

    DialogScript &then(Answer answer)
    {
        m_answers.enqueue(std::move(answer));
        return *this;
    }

    int run(QDialog &dialog) override
    {
        titles.append(dialog.windowTitle());
        if (m_answers.isEmpty()) {
            unexpected.append(dialog.windowTitle());
            return QDialog::Rejected;
        }
        // Taken off the queue first: an answer may open further dialogs.
        const Answer answer = m_answers.dequeue();
        return answer(dialog);
    }

    bool allAnswered() const { return m_answers.isEmpty(); }

    // The title of every dialog run, in order.
    QStringList titles;
    QStringList unexpected;

private:
    QQueue<Answer> m_answers;
};
