; a comment
(defun c:hello (/ a) (setq a "Hi") (princ a) (princ)) ; trailing
