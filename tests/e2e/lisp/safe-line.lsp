;;; SAFELINE draws a line with object snaps off and puts them back however it ends:
;;; its own *error* handler restores the variable and notes why it stopped.
;;; SAFEDIV fails half way; SAFELEAVE draws and then leaves with exit.

(defun safe-line-run (body / *error* old-osmode)
  (defun *error* (message)
    (setvar "OSMODE" old-osmode)
    (setq *safe-line-stop* message)
    (if (not (member message '("Function cancelled" "quit / exit abort")))
      (princ (strcat "\nSAFELINE stopped: " message)))
    (princ))
  (setq old-osmode (getvar "OSMODE"))
  (setvar "OSMODE" 0)
  (command "_LINE" "0,0" "4,0" "")
  (eval body)
  (setvar "OSMODE" old-osmode)
  (setq *safe-line-stop* "done")
  (princ))

(defun c:safeline () (safe-line-run nil))
(defun c:safediv () (safe-line-run '(/ (getvar "OSMODE") 0)))
(defun c:safeleave () (safe-line-run '(exit)))
