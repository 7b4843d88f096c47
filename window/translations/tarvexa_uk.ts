<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA">
<context>
    <name>CommandLine</name>
    <message>
        <source>Solves a·x² + b·x + c = 0 in a window: type a b c and press Calculate. Ctrl+G shows the graph, Ctrl+E the exact working.
More in: man tarvexa</source>
        <translation>Розв’язує a·x² + b·x + c = 0 у вікні: введіть a b c і натисніть «Обчислити». Ctrl+G показує графік, Ctrl+E — точний розв’язок.
Докладніше: man tarvexa</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Показати цю довідку й вийти.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Показати версію й вийти.</translation>
    </message>
    <message>
        <source>License GPLv3+: GNU GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;.</source>
        <translation>Ліцензія GPLv3+: GNU GPL версії 3 або новішої &lt;https://gnu.org/licenses/gpl.html&gt;.</translation>
    </message>
    <message>
        <source>unexpected argument: %1</source>
        <translation>зайвий аргумент: %1</translation>
    </message>
</context>
<context>
    <name>ExportDialog</name>
    <message>
        <source>Save picture</source>
        <translation>Зберегти зображення</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Формат:</translation>
    </message>
    <message>
        <source>PNG image</source>
        <translation>Зображення PNG</translation>
    </message>
    <message>
        <source>SVG drawing</source>
        <translation>Рисунок SVG</translation>
    </message>
    <message>
        <source>PDF page</source>
        <translation>Сторінка PDF</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Розмір:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>×</source>
        <translation>×</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Висота</translation>
    </message>
    <message>
        <source>pixels</source>
        <translation>пікселів</translation>
    </message>
    <message>
        <source>As on &amp;screen</source>
        <translation>Як на &amp;екрані</translation>
    </message>
    <message>
        <source>F&amp;ile:</source>
        <translation>Ф&amp;айл:</translation>
    </message>
    <message>
        <source>&amp;Browse…</source>
        <translation>&amp;Огляд…</translation>
    </message>
</context>
<context>
    <name>GraphLink</name>
    <message>
        <source>Nothing to draw yet: type a b c and press Calculate</source>
        <translation>Малювати поки нічого: введіть a b c і натисніть «Обчислити»</translation>
    </message>
    <message>
        <source>cannot be drawn</source>
        <translation>неможливо намалювати</translation>
    </message>
</context>
<context>
    <name>PointWords</name>
    <message>
        <source>minimum %1</source>
        <translation>мінімум %1</translation>
    </message>
    <message>
        <source>maximum %1</source>
        <translation>максимум %1</translation>
    </message>
    <message>
        <source>y-intercept %1</source>
        <translation>перетин з віссю y %1</translation>
    </message>
    <message>
        <source>axis %1</source>
        <comment>the axis of symmetry, x = h</comment>
        <translation>вісь симетрії %1</translation>
    </message>
    <message>
        <source>root</source>
        <translation>корінь</translation>
    </message>
    <message>
        <source>vertex, minimum</source>
        <translation>вершина, мінімум</translation>
    </message>
    <message>
        <source>vertex, maximum</source>
        <translation>вершина, максимум</translation>
    </message>
    <message>
        <source>y-intercept</source>
        <translation>перетин з віссю y</translation>
    </message>
    <message>
        <source>minimum at %1</source>
        <translation>мінімум у точці %1</translation>
    </message>
    <message>
        <source>maximum at %1</source>
        <translation>максимум у точці %1</translation>
    </message>
    <message>
        <source>y-intercept at %1</source>
        <translation>перетин з віссю y у точці %1</translation>
    </message>
    <message>
        <source>not crossing the axis</source>
        <translation>не перетинає вісь</translation>
    </message>
    <message>
        <source>touching the axis at %1</source>
        <translation>дотикається до осі в точці %1</translation>
    </message>
    <message>
        <source>crossing the axis at %1 and %2</source>
        <translation>перетинає вісь у точках %1 і %2</translation>
    </message>
    <message>
        <source>Parabola opening upwards</source>
        <translation>Парабола з вітками вгору</translation>
    </message>
    <message>
        <source>Parabola opening downwards</source>
        <translation>Парабола з вітками вниз</translation>
    </message>
    <message>
        <source>%1 from %2 to %3, %4 from %5 to %6</source>
        <translation>%1 від %2 до %3, %4 від %5 до %6</translation>
    </message>
    <message>
        <source>cannot zoom in further: a double cannot tell apart what the view would show</source>
        <translation>неможливо наблизити далі: число подвійної точності не розрізнить того, що було б видно</translation>
    </message>
    <message>
        <source>cannot zoom out further: the view would pass the range of a double</source>
        <translation>неможливо віддалити далі: вигляд вийшов би за межі числа подвійної точності</translation>
    </message>
    <message>
        <source>cannot move further: the view would pass the range of a double</source>
        <translation>неможливо зсунути далі: вигляд вийшов би за межі числа подвійної точності</translation>
    </message>
</context>
<context>
    <name>Widget</name>
    <message>
        <source>Tarvexa</source>
        <translation>Tarvexa</translation>
    </message>
    <message>
        <source>Coefficients a b c</source>
        <translation>Коефіцієнти a b c</translation>
    </message>
    <message>
        <source>Three numbers a, b and c of a·x² + b·x + c = 0, whole, decimal or fractions such as 1/3, separated by blanks, or the equation as written, such as 2x² − 3x = 5; Enter calculates</source>
        <translation>Три числа a, b і c рівняння a·x² + b·x + c = 0, цілі, десяткові або дроби, як-от 1/3, через пропуск, або рівняння, як його записано, як-от 2x² − 3x = 5; Enter обчислює</translation>
    </message>
    <message>
        <source>a b c</source>
        <translation>a b c</translation>
    </message>
    <message>
        <source>D =</source>
        <translation>D =</translation>
    </message>
    <message>
        <source>Discriminant D</source>
        <translation>Дискримінант D</translation>
    </message>
    <message>
        <source>D = b² − 4ac</source>
        <translation>D = b² − 4ac</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;meta charset=&quot;utf-8&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
hr { height: 1px; border-width: 0; }
li.unchecked::marker { content: &quot;\2610&quot;; }
li.checked::marker { content: &quot;\2612&quot;; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&apos;Sans Serif&apos;; font-size:28pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;meta charset=&quot;utf-8&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
hr { height: 1px; border-width: 0; }
li.unchecked::marker { content: &quot;\2610&quot;; }
li.checked::marker { content: &quot;\2612&quot;; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&apos;Sans Serif&apos;; font-size:28pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Root x₁</source>
        <translation>Корінь x₁</translation>
    </message>
    <message>
        <source>The first real root</source>
        <translation>Перший дійсний корінь</translation>
    </message>
    <message>
        <source>x₁ =</source>
        <translation>x₁ =</translation>
    </message>
    <message>
        <source>x₂ =</source>
        <translation>x₂ =</translation>
    </message>
    <message>
        <source>Root x₂</source>
        <translation>Корінь x₂</translation>
    </message>
    <message>
        <source>The second real root</source>
        <translation>Другий дійсний корінь</translation>
    </message>
    <message>
        <source>Square root of D</source>
        <translation>Квадратний корінь з D</translation>
    </message>
    <message>
        <source>√D =</source>
        <translation>√D =</translation>
    </message>
    <message>
        <source>Factored form</source>
        <translation>Розклад на множники</translation>
    </message>
    <message>
        <source>The equation&apos;s left side written as a product of factors</source>
        <translation>Ліва частина рівняння як добуток множників</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;meta charset=&quot;utf-8&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
hr { height: 1px; border-width: 0; }
li.unchecked::marker { content: &quot;\2610&quot;; }
li.checked::marker { content: &quot;\2612&quot;; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&apos;Sans Serif&apos;; font-size:28pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p align=&quot;center&quot; style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;meta charset=&quot;utf-8&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
hr { height: 1px; border-width: 0; }
li.unchecked::marker { content: &quot;\2610&quot;; }
li.checked::marker { content: &quot;\2612&quot;; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&apos;Sans Serif&apos;; font-size:28pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p align=&quot;center&quot; style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Multipliers</source>
        <translation>Множники</translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation>Обчислити</translation>
    </message>
    <message>
        <source>Solve the equation</source>
        <translation>Розв’язати рівняння</translation>
    </message>
    <message>
        <source>Fractions</source>
        <translation>Дроби</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Змінна</translation>
    </message>
    <message>
        <source>The name of the variable in the results; Enter calculates</source>
        <translation>Назва змінної в результатах; Enter обчислює</translation>
    </message>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <source>too long: more than %1 characters</source>
        <translation>рядок задовгий: понад %1 символів</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>Графік</translation>
    </message>
    <message>
        <source>division by zero</source>
        <translation>ділення на нуль</translation>
    </message>
    <message>
        <source>overflow</source>
        <translation>переповнення</translation>
    </message>
    <message>
        <source>invalid operation: comparison with NaN</source>
        <translation>недопустима операція: порівняння з NaN</translation>
    </message>
    <message>
        <source>invalid operation: %1</source>
        <translation>недопустима операція: %1</translation>
    </message>
    <message>
        <source>too large for a double</source>
        <translation>завелике для числа подвійної точності</translation>
    </message>
    <message>
        <source>not a number: %1 (exponent out of range)</source>
        <translation>не число: %1 (порядок поза межами)</translation>
    </message>
    <message>
        <source>not a number: %1</source>
        <translation>не число: %1</translation>
    </message>
    <message>
        <source>The graph cannot be opened: %1</source>
        <translation>Не вдалося відкрити графік: %1</translation>
    </message>
    <message>
        <source>The square root of the discriminant</source>
        <translation>Квадратний корінь з дискримінанта</translation>
    </message>
    <message>
        <source>Sign of D</source>
        <translation>Знак D</translation>
    </message>
    <message>
        <source>less than zero</source>
        <translation>менше нуля</translation>
    </message>
    <message>
        <source>greater than zero</source>
        <translation>більше нуля</translation>
    </message>
    <message>
        <source>zero</source>
        <translation>нуль</translation>
    </message>
    <message>
        <source>no real roots</source>
        <translation>дійсних коренів немає</translation>
    </message>
    <message>
        <source>two real roots</source>
        <translation>два дійсні корені</translation>
    </message>
    <message>
        <source>one root</source>
        <translation>один корінь</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>Розв’язання</translation>
    </message>
    <message>
        <source>Root %1</source>
        <translation>Корінь %1</translation>
    </message>
    <message>
        <source>too few values: expected a b c</source>
        <translation>замало значень: потрібно a b c</translation>
    </message>
    <message>
        <source>a = 0: not a quadratic equation</source>
        <translation>a = 0: це не квадратне рівняння</translation>
    </message>
    <message>
        <source>a is too small: 2a cannot be told from 0</source>
        <translation>a замале: 2a не відрізнити від 0</translation>
    </message>
    <message>
        <source>no &apos;=&apos;</source>
        <translation>немає знака &apos;=&apos;</translation>
    </message>
    <message>
        <source>more than one &apos;=&apos;</source>
        <translation>більше ніж один знак &apos;=&apos;</translation>
    </message>
    <message>
        <source>nothing before &apos;=&apos;</source>
        <translation>нічого перед &apos;=&apos;</translation>
    </message>
    <message>
        <source>nothing after &apos;=&apos;</source>
        <translation>нічого після &apos;=&apos;</translation>
    </message>
    <message>
        <source>cannot read &apos;%1&apos;</source>
        <translation>не вдається прочитати &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unclosed bracket: &apos;%1&apos;</source>
        <translation>незакрита дужка: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>cannot read &apos;%1&apos;: the highest power is 2</source>
        <translation>не вдається прочитати &apos;%1&apos;: найвищий степінь 2</translation>
    </message>
    <message>
        <source>two variables: %1 and %2</source>
        <translation>дві змінні: %1 і %2</translation>
    </message>
    <message>
        <source>cannot read &apos;%1&apos;: too large or too small</source>
        <translation>не вдається прочитати &apos;%1&apos;: завелике або замале</translation>
    </message>
    <message>
        <source>invalid operation: signalling NaN</source>
        <translation>недопустима операція: сигнальне NaN</translation>
    </message>
    <message>
        <source>invalid operation: NaN payload too long</source>
        <translation>недопустима операція: задовгий вміст NaN</translation>
    </message>
    <message>
        <source>invalid operation</source>
        <translation>недопустима операція</translation>
    </message>
    <message>
        <source>unexpected failure</source>
        <translation>непередбачена помилка</translation>
    </message>
    <message>
        <source>Calculate in fractions instead of 28-digit decimals: D is exact, and so are √D and the roots when D is the square of a fraction; otherwise √D has a double&apos;s 16 digits</source>
        <translation>Обчислювати дробами замість 28-значних десяткових: D точне, а √D і корені точні, коли D є квадратом дробу; інакше √D має 16 цифр числа подвійної точності</translation>
    </message>
    <message>
        <source>Open the graph of the last Calculate in a window of its own</source>
        <translation>Відкрити графік останнього обчислення в окремому вікні</translation>
    </message>
    <message>
        <source>Open the exact working of the last Calculate in a window of its own</source>
        <translation>Відкрити точне розв’язання останнього обчислення в окремому вікні</translation>
    </message>
    <message>
        <source>The parabola of the last Calculate in a window of its own (%1)</source>
        <translation>Парабола останнього обчислення в окремому вікні (%1)</translation>
    </message>
    <message>
        <source>How the last Calculate&apos;s equation is solved, exactly (%1)</source>
        <translation>Точне розв’язання рівняння останнього обчислення (%1)</translation>
    </message>
    <message>
        <source>not a number: %1 (use a point: %2)</source>
        <translation>не число: %1 (потрібна крапка: %2)</translation>
    </message>
    <message>
        <source>expected three numbers a b c</source>
        <translation>потрібно три числа a b c</translation>
    </message>
    <message>
        <source>expected three numbers a b c: %1</source>
        <translation>потрібно три числа a b c: %1</translation>
    </message>
    <message>
        <source>not a finite number: %1</source>
        <translation>не скінченне число: %1</translation>
    </message>
    <message>
        <source>too many digits: %1 (more than %2)</source>
        <translation>забагато цифр: %1 (понад %2)</translation>
    </message>
    <message>
        <source>a result too small for 28 digits: tick Fractions</source>
        <translation>результат замалий для 28 цифр: позначте «Дроби»</translation>
    </message>
    <message numerus="yes">
        <source>right to %n significant digits: %1 ≈ %2</source>
        <translation>
            <numerusform>правильне до %n значущої цифри: %1 ≈ %2</numerusform>
            <numerusform>правильне до %n значущих цифр: %1 ≈ %2</numerusform>
            <numerusform>правильне до %n значущих цифр: %1 ≈ %2</numerusform>
        </translation>
    </message>
    <message>
        <source>fractions read to 28 digits, %1</source>
        <translation>дроби прочитано до 28 цифр, %1</translation>
    </message>
    <message>
        <source>a = 0: not a quadratic equation; %1: %2 = %3</source>
        <translation>a = 0: це не квадратне рівняння; %1: %2 = %3</translation>
    </message>
    <message>
        <source>a = 0: not a quadratic equation; %1: true for every %2</source>
        <translation>a = 0: це не квадратне рівняння; %1: правильно для кожного %2</translation>
    </message>
    <message>
        <source>a = 0: not a quadratic equation; %1: no %2 satisfies it</source>
        <translation>a = 0: це не квадратне рівняння; %1: жодне %2 не підходить</translation>
    </message>
    <message>
        <source>two variables: %1 and %2 (the square of %3 is written %3^2)</source>
        <translation>дві змінні: %1 і %2 (квадрат %3 записують як %3^2)</translation>
    </message>
    <message>
        <source>brackets nested more than %1 deep</source>
        <translation>дужки вкладено глибше, ніж на %1 рівнів</translation>
    </message>
    <message>
        <source>two relations</source>
        <translation>два знаки нерівності</translation>
    </message>
    <message>
        <source>a relation and &apos;=&apos;</source>
        <translation>знак нерівності і &apos;=&apos;</translation>
    </message>
    <message>
        <source>nothing before &apos;%1&apos;</source>
        <translation>нічого перед &apos;%1&apos;</translation>
    </message>
    <message>
        <source>nothing after &apos;%1&apos;</source>
        <translation>нічого після &apos;%1&apos;</translation>
    </message>
    <message>
        <source>a cancels: not a quadratic inequality</source>
        <translation>a скорочується: це не квадратна нерівність</translation>
    </message>
    <message>
        <source>a = 0: not a quadratic inequality</source>
        <translation>a = 0: це не квадратна нерівність</translation>
    </message>
</context>
<context>
    <name>Working</name>
    <message>
        <source>Equation</source>
        <translation>Рівняння</translation>
    </message>
    <message>
        <source>Discriminant</source>
        <translation>Дискримінант</translation>
    </message>
    <message>
        <source>two real roots</source>
        <translation>два дійсні корені</translation>
    </message>
    <message>
        <source>one real root, a double root</source>
        <translation>один дійсний корінь, двократний</translation>
    </message>
    <message>
        <source>no real roots; the two roots are complex</source>
        <translation>дійсних коренів немає; обидва корені комплексні</translation>
    </message>
    <message>
        <source>D is too large to simplify its square root; the decimals below are still correctly rounded.</source>
        <translation>D завелике, щоб спростити квадратний корінь з нього; десяткові значення нижче все одно правильно округлені.</translation>
    </message>
    <message>
        <source>The square root may simplify further: what is left under it has no square factor below %1, and larger ones were not sought.</source>
        <translation>Корінь, можливо, спрощується далі: під ним немає квадратних множників, менших за %1, а більших не шукали.</translation>
    </message>
    <message>
        <source>Roots</source>
        <translation>Корені</translation>
    </message>
    <message>
        <source>Vertex form</source>
        <translation>Виділення повного квадрата</translation>
    </message>
    <message>
        <source>vertex</source>
        <translation>вершина</translation>
    </message>
    <message>
        <source>axis</source>
        <translation>вісь</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Перевірка</translation>
    </message>
    <message>
        <source>The main window&apos;s %1, %2:</source>
        <translation>%1 з головного вікна, %2:</translation>
    </message>
    <message>
        <source>not a number that can be put in</source>
        <translation>не число, яке можна підставити</translation>
    </message>
    <message>
        <source>exactly</source>
        <translation>точно</translation>
    </message>
    <message>
        <source>relative to its largest term</source>
        <translation>відносно найбільшого доданка</translation>
    </message>
    <message>
        <source>Factored form</source>
        <translation>Розклад на множники</translation>
    </message>
    <message>
        <source>square root of </source>
        <translation>квадратний корінь з </translation>
    </message>
    <message>
        <source>plus or minus</source>
        <translation>плюс-мінус</translation>
    </message>
    <message>
        <source>approximately</source>
        <translation>приблизно</translation>
    </message>
    <message>
        <source>is not</source>
        <translation>не дорівнює</translation>
    </message>
    <message>
        <source>minus </source>
        <translation>мінус </translation>
    </message>
    <message>
        <source> squared</source>
        <translation> у квадраті</translation>
    </message>
    <message>
        <source> times </source>
        <translation> помножити на </translation>
    </message>
    <message>
        <source> one</source>
        <translation> один</translation>
    </message>
    <message>
        <source> two</source>
        <translation> два</translation>
    </message>
    <message>
        <source>%1 is already in vertex form</source>
        <translation>%1 уже записано з виділеним повним квадратом</translation>
    </message>
    <message numerus="yes">
        <source>The main window&apos;s %1, %2, is right to %n digits:</source>
        <translation>
            <numerusform>%1 з головного вікна, %2, правильний з точністю до %n значущої цифри:</numerusform>
            <numerusform>%1 з головного вікна, %2, правильний з точністю до %n значущих цифр:</numerusform>
            <numerusform>%1 з головного вікна, %2, правильний з точністю до %n значущих цифр:</numerusform>
        </translation>
    </message>
    <message>
        <source>The main window&apos;s %1, %2, is right to one digit:</source>
        <translation>%1 з головного вікна, %2, правильний з точністю до однієї значущої цифри:</translation>
    </message>
    <message>
        <source>The main window&apos;s %1, %2, is not a root of this equation:</source>
        <translation>%1 з головного вікна, %2, не є коренем цього рівняння:</translation>
    </message>
    <message>
        <source>No real factors, as %1. Over the complex numbers:</source>
        <translation>Дійсних множників немає, бо %1. Над комплексними числами:</translation>
    </message>
    <message>
        <source>%1 is already in factored form</source>
        <translation>%1 уже розкладено на множники</translation>
    </message>
    <message>
        <source>The main window writes it %1, with the roots as its boxes show them.</source>
        <translation>Головне вікно записує його як %1, з коренями такими, як їх показують його поля.</translation>
    </message>
    <message>
        <source>\usepackage{amsmath}</source>
        <comment>the LaTeX packages a document needs for the working&apos;s words</comment>
        <translation>\usepackage[T2A]{fontenc}\usepackage[ukrainian]{babel}\usepackage{amsmath}</translation>
    </message>
    <message>
        <source>For a document whose preamble holds %1</source>
        <translation>Для документа, преамбула якого містить %1</translation>
    </message>
    <message>
        <source>or</source>
        <translation>або</translation>
    </message>
    <message>
        <source>Multiply both sides by the least common denominator, %1:</source>
        <translation>Помножимо обидві частини рівняння на найменший спільний знаменник %1:</translation>
    </message>
    <message>
        <source>Divide both sides by the common factor %1:</source>
        <translation>Поділимо обидві частини рівняння на спільний множник %1:</translation>
    </message>
    <message>
        <source>Multiply both sides by %1:</source>
        <translation>Помножимо обидві частини рівняння на %1:</translation>
    </message>
    <message>
        <source>Take out the common factor %1:</source>
        <translation>Винесемо спільний множник %1 за дужки:</translation>
    </message>
    <message>
        <source>A difference of squares: %1</source>
        <translation>Різниця квадратів: %1</translation>
    </message>
    <message>
        <source>A perfect square: %1</source>
        <translation>Повний квадрат: %1</translation>
    </message>
    <message>
        <source>By Vieta&apos;s theorem %1 and %2: the whole roots %3 and %4</source>
        <translation>За теоремою Вієта %1 і %2: цілі корені %3 і %4</translation>
    </message>
    <message>
        <source>Two numbers with product %1 and sum %2: %3 and %4</source>
        <translation>Два числа з добутком %1 і сумою %2: %3 і %4</translation>
    </message>
    <message>
        <source>Split the middle term: %1</source>
        <translation>Розкладемо середній доданок: %1</translation>
    </message>
    <message>
        <source>Group the terms in pairs and take out each pair&apos;s common factor:</source>
        <translation>Згрупуємо доданки попарно й винесемо за дужки спільний множник кожної пари:</translation>
    </message>
    <message>
        <source>%1 is not the square of a rational number, so the roots are irrational</source>
        <translation>%1 не є квадратом раціонального числа, тому корені ірраціональні</translation>
    </message>
    <message>
        <source>Factors over the real numbers, from the roots:</source>
        <translation>Розклад на множники з дійсними коефіцієнтами, через корені:</translation>
    </message>
    <message>
        <source>%1 is negative, so there are no real roots and no real factors</source>
        <translation>%1 від’ємний, тому дійсних коренів і дійсних множників немає</translation>
    </message>
    <message>
        <source>Factors over the complex numbers, from the roots:</source>
        <translation>Розклад на множники з комплексними коефіцієнтами, через корені:</translation>
    </message>
    <message>
        <source>Divide both sides by a = %1:</source>
        <translation>Поділимо обидві частини рівняння на a = %1:</translation>
    </message>
    <message>
        <source>Move the constant term to the right side:</source>
        <translation>Перенесемо вільний член у праву частину:</translation>
    </message>
    <message>
        <source>Add %1 to both sides:</source>
        <translation>Додамо до обох частин %1:</translation>
    </message>
    <message>
        <source>Write the left side as a square:</source>
        <translation>Згорнемо ліву частину в повний квадрат:</translation>
    </message>
    <message>
        <source>%1, so the left side is a square already.</source>
        <translation>%1, тому ліва частина вже є квадратом.</translation>
    </message>
    <message>
        <source>Take the square root of both sides, with %1:</source>
        <translation>Добудемо квадратний корінь з обох частин, зі знаком %1:</translation>
    </message>
    <message>
        <source>A square is 0 only where what is squared is 0:</source>
        <translation>Квадрат дорівнює нулю лише тоді, коли дорівнює нулю його основа:</translation>
    </message>
    <message>
        <source>No real number has a negative square: no real roots.</source>
        <translation>Квадрат дійсного числа не буває від’ємним: дійсних коренів немає.</translation>
    </message>
    <message>
        <source>Take the square root over the complex numbers, with %1:</source>
        <translation>Добудемо квадратний корінь у множині комплексних чисел, зі знаком %1:</translation>
    </message>
    <message>
        <source>Factoring</source>
        <translation>Розкладання на множники</translation>
    </message>
    <message>
        <source>Completing the square</source>
        <translation>Виділення повного квадрата</translation>
    </message>
    <message>
        <source>Quadratic formula</source>
        <translation>Формула коренів</translation>
    </message>
    <message>
        <source>equivalently</source>
        <translation>рівносильно</translation>
    </message>
    <message>
        <source>The related equation %1 has the roots %2 and %3, found above.</source>
        <translation>Відповідне рівняння %1 має корені %2 і %3, знайдені вище.</translation>
    </message>
    <message>
        <source>The related equation %1 has the double root %2, found above.</source>
        <translation>Відповідне рівняння %1 має двократний корінь %2, знайдений вище.</translation>
    </message>
    <message>
        <source>The related equation %1 has no real roots, as %2.</source>
        <translation>Відповідне рівняння %1 не має дійсних коренів, бо %2.</translation>
    </message>
    <message>
        <source>%1, so the parabola %2 opens upwards:</source>
        <translation>%1, тож вітки параболи %2 напрямлені вгору:</translation>
    </message>
    <message>
        <source>%1, so the parabola %2 opens downwards:</source>
        <translation>%1, тож вітки параболи %2 напрямлені вниз:</translation>
    </message>
    <message>
        <source>it is below the axis between the roots and above it outside them.</source>
        <translation>між коренями вона нижче від осі, поза ними — вище від неї.</translation>
    </message>
    <message>
        <source>it is above the axis between the roots and below it outside them.</source>
        <translation>між коренями вона вище від осі, поза ними — нижче від неї.</translation>
    </message>
    <message>
        <source>it touches the axis at %1 and is below it everywhere else.</source>
        <translation>вона дотикається до осі в точці %1 і скрізь інде нижче від неї.</translation>
    </message>
    <message>
        <source>it touches the axis at %1 and is above it everywhere else.</source>
        <translation>вона дотикається до осі в точці %1 і скрізь інде вище від неї.</translation>
    </message>
    <message>
        <source>it is below the axis everywhere.</source>
        <translation>вона скрізь нижче від осі.</translation>
    </message>
    <message>
        <source>it is above the axis everywhere.</source>
        <translation>вона скрізь вище від осі.</translation>
    </message>
    <message>
        <source>%1 holds where the parabola is below the axis.</source>
        <translation>%1 виконується там, де парабола нижче від осі.</translation>
    </message>
    <message>
        <source>%1 holds where the parabola is below the axis or on it.</source>
        <translation>%1 виконується там, де парабола нижче від осі або на ній.</translation>
    </message>
    <message>
        <source>%1 holds where the parabola is above the axis.</source>
        <translation>%1 виконується там, де парабола вище від осі.</translation>
    </message>
    <message>
        <source>%1 holds where the parabola is above the axis or on it.</source>
        <translation>%1 виконується там, де парабола вище від осі або на ній.</translation>
    </message>
    <message>
        <source>Solution: %1, that is %2</source>
        <translation>Розв’язок: %1, тобто %2</translation>
    </message>
    <message>
        <source>Solution: %1 or %2, that is %3</source>
        <translation>Розв’язок: %1 або %2, тобто %3</translation>
    </message>
    <message>
        <source>Solution: every %1, that is %2</source>
        <translation>Розв’язок: усі %1, тобто %2</translation>
    </message>
    <message>
        <source>Solution: no %1, that is %2</source>
        <translation>Розв’язок: жодного %1, тобто %2</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the ends of an interval in interval notation: (2, 3)</comment>
        <translation>; </translation>
    </message>
    <message>
        <source>Inequality</source>
        <translation>Нерівність</translation>
    </message>
    <message>
        <source>is at most</source>
        <translation>не більше ніж</translation>
    </message>
    <message>
        <source>is at least</source>
        <translation>не менше ніж</translation>
    </message>
    <message>
        <source>infinity</source>
        <translation>нескінченність</translation>
    </message>
    <message>
        <source>the empty set</source>
        <translation>порожня множина</translation>
    </message>
</context>
<context>
    <name>tarvexa::ExportDialog</name>
    <message>
        <source>parabola</source>
        <comment>the picture&apos;s file name</comment>
        <translation>парабола</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>мм</translation>
    </message>
    <message>
        <source>pixels</source>
        <translation>пікселів</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>Зображення PNG (*.png)</translation>
    </message>
    <message>
        <source>SVG drawings (*.svg)</source>
        <translation>Рисунки SVG (*.svg)</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>Документи PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>tarvexa::GraphWindow</name>
    <message>
        <source>Tarvexa graph</source>
        <translation>Графік Tarvexa</translation>
    </message>
    <message>
        <source>Graph, empty</source>
        <translation>Графік, порожній</translation>
    </message>
    <message>
        <source>Graph of %1</source>
        <translation>Графік %1</translation>
    </message>
    <message>
        <source>cannot be drawn: with a = 0 there is no parabola</source>
        <translation>неможливо намалювати: при a = 0 параболи немає</translation>
    </message>
    <message>
        <source>cannot be drawn at a readable scale: its features lie closer together than a double can tell apart</source>
        <translation>неможливо намалювати в читабельному масштабі: її точки лежать ближче, ніж розрізняє число подвійної точності</translation>
    </message>
    <message>
        <source>cannot be drawn: a root lies beyond the range of a double</source>
        <translation>неможливо намалювати: корінь лежить поза межами числа подвійної точності</translation>
    </message>
    <message>
        <source>cannot be drawn: the vertex lies beyond the range of a double</source>
        <translation>неможливо намалювати: вершина лежить поза межами числа подвійної точності</translation>
    </message>
    <message>
        <source>cannot be drawn: the range it needs lies beyond the range of a double</source>
        <translation>неможливо намалювати: потрібний проміжок лежить поза межами числа подвійної точності</translation>
    </message>
    <message>
        <source>Automatic view</source>
        <translation>Автоматичний вигляд</translation>
    </message>
    <message>
        <source>Back to the automatic view (Home)</source>
        <translation>Повернутися до автоматичного вигляду (Home)</translation>
    </message>
    <message>
        <source>Save picture…</source>
        <translation>Зберегти зображення…</translation>
    </message>
    <message>
        <source>Copy picture</source>
        <translation>Копіювати зображення</translation>
    </message>
    <message>
        <source>Copy as pgfplots</source>
        <translation>Копіювати як pgfplots</translation>
    </message>
    <message>
        <source>Trace</source>
        <translation>Трасування</translation>
    </message>
    <message>
        <source>fit the roots</source>
        <translation>охопити корені</translation>
    </message>
    <message>
        <source>fit all special points</source>
        <translation>охопити всі особливі точки</translation>
    </message>
    <message>
        <source>%1 (F)</source>
        <translation>%1 (F)</translation>
    </message>
    <message>
        <source>trace ended</source>
        <translation>трасування завершено</translation>
    </message>
    <message>
        <source>\usepackage{pgfplots}\pgfplotsset{compat=1.18}\usepackage{amsmath}</source>
        <comment>the LaTeX packages a document needs for the graph&apos;s pgfplots code</comment>
        <translation>\usepackage[T2A]{fontenc}\usepackage[ukrainian]{babel}\usepackage{pgfplots}\pgfplotsset{compat=1.18}\usepackage{amsmath}</translation>
    </message>
    <message>
        <source>For a document whose preamble holds %1</source>
        <translation>Для документа, преамбула якого містить %1</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>Зберегти зображення</translation>
    </message>
    <message>
        <source>The picture cannot be saved: %1</source>
        <translation>Неможливо зберегти зображення: %1</translation>
    </message>
    <message>
        <source>saved %1</source>
        <translation>збережено %1</translation>
    </message>
    <message>
        <source>picture copied</source>
        <translation>зображення скопійовано</translation>
    </message>
    <message>
        <source>pgfplots code copied</source>
        <translation>код pgfplots скопійовано</translation>
    </message>
</context>
<context>
    <name>tarvexa::StatusLine</name>
    <message>
        <source>%1 = %2, a double root</source>
        <translation>%1 = %2, двократний корінь</translation>
    </message>
    <message>
        <source>%1 = %2, no real roots</source>
        <translation>%1 = %2, дійсних коренів немає</translation>
    </message>
    <message>
        <source>%1 ≈ %2, a double root</source>
        <translation>%1 ≈ %2, двократний корінь</translation>
    </message>
    <message>
        <source>%1 ≈ %2, no real roots</source>
        <translation>%1 ≈ %2, дійсних коренів немає</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 або %2</translation>
    </message>
    <message>
        <source>every %1</source>
        <translation>усі %1</translation>
    </message>
    <message>
        <source>no %1</source>
        <translation>жодного %1</translation>
    </message>
    <message>
        <source>%1 (ends rounded)</source>
        <translation>%1 (кінці округлено)</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the ends of an interval in interval notation: (2, 3)</comment>
        <translation>; </translation>
    </message>
    <message>
        <source>%1, that is %2</source>
        <translation>%1, тобто %2</translation>
    </message>
</context>
<context>
    <name>tarvexa::WorkingWindow</name>
    <message>
        <source>Tarvexa working</source>
        <translation>Tarvexa: розв’язання</translation>
    </message>
    <message>
        <source>Copy working as text</source>
        <translation>Копіювати розв’язання як текст</translation>
    </message>
    <message>
        <source>Copy working as LaTeX</source>
        <translation>Копіювати розв’язання як LaTeX</translation>
    </message>
    <message>
        <source>Working for %1</source>
        <translation>Розв’язання рівняння %1</translation>
    </message>
    <message>
        <source>Working, empty</source>
        <translation>Розв’язання, порожнє</translation>
    </message>
    <message>
        <source>Nothing to work out yet: type a b c and press Calculate</source>
        <translation>Розв’язувати поки нічого: введіть a b c і натисніть «Обчислити»</translation>
    </message>
    <message>
        <source>The equation factored and the roots read off the factors (%1)</source>
        <translation>Рівняння, розкладене на множники, і корені з цих множників (%1)</translation>
    </message>
    <message>
        <source>The square completed and its square root taken (%1)</source>
        <translation>Виділений повний квадрат і добутий з нього квадратний корінь (%1)</translation>
    </message>
    <message>
        <source>The roots from the discriminant by the quadratic formula (%1)</source>
        <translation>Корені через дискримінант за формулою коренів (%1)</translation>
    </message>
    <message>
        <source>Copy as text</source>
        <translation>Копіювати як текст</translation>
    </message>
    <message>
        <source>Copies the method on screen as plain text (%1 with nothing selected)</source>
        <translation>Копіює показаний спосіб як простий текст (%1, коли нічого не виділено)</translation>
    </message>
    <message>
        <source>Copy as LaTeX</source>
        <translation>Копіювати як LaTeX</translation>
    </message>
    <message>
        <source>Copies the method on screen as LaTeX for an A4 page (%1)</source>
        <translation>Копіює показаний спосіб як LaTeX для сторінки A4 (%1)</translation>
    </message>
    <message>
        <source>%1, working for %2</source>
        <translation>%1, розв’язання рівняння %2</translation>
    </message>
    <message>
        <source>Numbers of more than %1 digits are shortened here to their first and last %2 digits; the copies hold them whole.</source>
        <translation>Числа, довші за %1 цифр, тут скорочено до перших і останніх %2 цифр; копії містять їх повністю.</translation>
    </message>
</context>
</TS>
