;;; GROW: doubles the radius of every circle, and marks the start of every line with
;;; a small circle. Walks selection sets and changes the entities found.

(vl-load-com)

;; The entity names of a selection set, in its order.
(defun ss->list (ss / i names)
  (if ss
    (progn
      (setq i (sslength ss))
      (while (> i 0)
        (setq i (1- i)
              names (cons (ssname ss i) names)))))
  names)

(defun grow-circle (name / data radius)
  (setq data (entget name)
        radius (cdr (assoc 40 data)))
  (entmod (subst (cons 40 (* 2.0 radius)) (assoc 40 data) data)))

(defun c:grow (/ circles lines marks)
  (setq circles (ss->list (ssget "X" '((0 . "CIRCLE"))))
        lines (ss->list (ssget "X" '((0 . "LINE")))))
  (foreach name circles (grow-circle name))
  (setq marks
    (mapcar
      '(lambda (line)
         (entmakex (list '(0 . "CIRCLE")
                         (cons 10 (cdr (assoc 10 (entget line))))
                         '(40 . 0.5))))
      lines))
  (princ (strcat "\nGROW: " (itoa (length circles)) " circles, "
                 (itoa (length (vl-remove nil marks))) " marks"))
  (princ))
